#pragma once

#include "richtext/wxRichTextObject.h"

namespace vellomy
{

/// An object with an ordered list of children; it holds one reference to each child.
class wxRichTextCompositeObject : public wxRichTextObject
{
    wxDECLARE_ABSTRACT_CLASS(wxRichTextCompositeObject);

public:
    explicit wxRichTextCompositeObject(wxRichTextObject* parent = nullptr);
    ~wxRichTextCompositeObject() override;

    int HitTest(wxDC& dc, const wxPoint& pt, long& textPosition) override;
    bool FindPosition(wxDC& dc, long index, wxPoint& pt, int* height, bool forceLineStart) override;
    void CalculateRange(long start, long& end) override;
    void MoveRange(long offset) override;
    bool DeleteRange(const wxRichTextRange& range) override;
    bool IsEmpty() const override { return m_children.empty(); }
    wxString GetTextForRange(const wxRichTextRange& range) const override;
    void AppendUtf8ForRange(const wxRichTextRange& range, std::string& bytes) const override;
    void Dump(wxTextOutputStream& stream) override;
    bool GetDirty() const override { return m_dirty; }
    void SetDirty(bool dirty) override { m_dirty = dirty; }
    bool IsComposite() const override { return true; }

    /// The children: a const object gives them to read only, so that nothing reaches past a
    /// const buffer to change its text.
    wxRichTextConstObjects GetChildren() const { return wxRichTextConstObjects(m_children); }
    const wxRichTextObjectList& GetChildren() { return m_children; }
    size_t GetChildCount() const { return m_children.size(); }
    /// The child at an index; null for an index at or beyond the count.
    const wxRichTextObject* GetChild(size_t index) const;
    wxRichTextObject* GetChild(size_t index)
    {
        return const_cast<wxRichTextObject*>(std::as_const(*this).GetChild(index));
    }
    /// The index of a child, or -1.
    int IndexOfChild(const wxRichTextObject* child) const;

    /// Appends the child (this object becomes its parent); returns its index.
    size_t AppendChild(wxRichTextObject* child);
    /// Inserts the child before inFrontOf, or first when that is null or not a child.
    bool InsertChild(wxRichTextObject* child, wxRichTextObject* inFrontOf);
    /// Takes the child out of the list, deleting it when asked; false when it is not a child.
    bool RemoveChild(wxRichTextObject* child, bool deleteChild = false);
    /// Drops the reference to every child.
    bool DeleteChildren();
    /// Merges neighbouring children that can merge, recursively.
    bool Defragment();
    /// Whether two neighbouring children (not their own children) can merge.
    bool HasMergeableChildren() const;

    /// Takes the object fields and clones of the other's children.
    void Copy(const wxRichTextCompositeObject& other);

protected:
    /// Appends a piece of the text to `text`, taking the piece as it is when `text` is empty: the
    /// text of a run of millions of characters is not copied once more on its way up.
    static void AppendText(wxString& text, wxString&& piece)
    {
        if (text.empty())
            text.swap(piece);
        else
            text += piece;
    }
    wxRichTextObjectList m_children;
};

} // namespace vellomy
