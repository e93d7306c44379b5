#pragma once

#include "richtext/RichTextDrawingContext.h"
#include "richtext/wxRichTextRange.h"
#include "richtext/wxTextAttrEx.h"

#include <wx/dynarray.h>
#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

class wxDC;
class wxTextOutputStream;

namespace vellomy
{

class wxRichTextBuffer;
class wxRichTextObject;

/// Children of a composite object, in text order. The composite holds one reference to each.
using wxRichTextObjectList = std::vector<wxRichTextObject*>;

/// The children of a composite object as a const object gives them: to read, not to change.
class wxRichTextConstObjects
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = const wxRichTextObject*;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = value_type;

        explicit const_iterator(wxRichTextObjectList::const_iterator at) : m_at(at) {}
        value_type operator*() const { return *m_at; }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }
        bool operator!=(const const_iterator& other) const { return m_at != other.m_at; }

    private:
        wxRichTextObjectList::const_iterator m_at;
    };

    explicit wxRichTextConstObjects(const wxRichTextObjectList& list) : m_list(list) {}
    const_iterator begin() const { return const_iterator(m_list.begin()); }
    const_iterator end() const { return const_iterator(m_list.end()); }
    size_t size() const { return m_list.size(); }
    bool empty() const { return m_list.empty(); }
    const wxRichTextObject* operator[](size_t index) const { return m_list[index]; }
    const wxRichTextObject* front() const { return m_list.front(); }
    const wxRichTextObject* back() const { return m_list.back(); }

private:
    const wxRichTextObjectList& m_list;
};

/// A node of the rich text tree: a reference-counted object with a range of buffer positions, a
/// size, position and descent set by layout, four margins and its own attributes.
class wxRichTextObject : public wxObject
{
    wxDECLARE_ABSTRACT_CLASS(wxRichTextObject);

public:
    explicit wxRichTextObject(wxRichTextObject* parent = nullptr);
    ~wxRichTextObject() override = default;

    wxRichTextObject(const wxRichTextObject&) = delete;
    wxRichTextObject& operator=(const wxRichTextObject&) = delete;

    // Drawing, layout and measuring (device pixels; the style bits are the layout's).
    virtual bool Draw(wxDC& dc, const RichTextDrawingContext& context, const wxRichTextRange& range,
                      const wxRichTextRange& selectionRange, const wxRect& rect, int descent,
                      int style) = 0;
    virtual bool Layout(wxDC& dc, const RichTextDrawingContext& context, const wxRect& rect,
                        int style) = 0;
    /// Hit-test flags (RT_HITTEST_*); 0 when nothing is hit.
    virtual int HitTest(wxDC& dc, const wxPoint& pt, long& textPosition);
    /// The caret point of a position and the line height there.
    virtual bool FindPosition(wxDC& dc, long index, wxPoint& pt, int* height, bool forceLineStart);
    virtual wxSize GetBestSize() const { return m_size; }
    /// The size of a range (its text starting `position` along its line, where tab stops count
    /// from). When `partialExtents` is given, one width per position of the range is appended to
    /// it, each the width from the range's start on, plus the array's last entry. Measuring is
    /// unzoomed and unturned; of the drawing context it takes only the fonts held back.
    virtual bool GetRangeSize(const wxRichTextRange& range, wxSize& size, int& descent, wxDC& dc,
                              int flags, wxPoint position = wxPoint(0, 0),
                              wxArrayInt* partialExtents = nullptr,
                              const RichTextDrawingContext& context = {}) const = 0;
    /// Splits off the part from pos; null when the object cannot split there.
    virtual wxRichTextObject* DoSplit(long pos);
    /// Numbers the object from start; end receives its last position.
    virtual void CalculateRange(long start, long& end);
    /// Moves the numbers of the object along by `offset`, as text before it grew or shrank.
    virtual void MoveRange(long offset)
    {
        m_range.SetRange(m_range.GetStart() + offset, m_range.GetEnd() + offset);
    }
    virtual bool DeleteRange(const wxRichTextRange& range);
    virtual bool IsEmpty() const { return false; }
    virtual wxString GetTextForRange(const wxRichTextRange& range) const;
    /// The text GetTextForRange gives, appended to `bytes` as UTF-8 without building it first.
    virtual void AppendUtf8ForRange(const wxRichTextRange& range, std::string& bytes) const;
    virtual bool CanMerge(wxRichTextObject* object) const;
    virtual bool Merge(wxRichTextObject* object);
    virtual void Dump(wxTextOutputStream& stream);

    virtual wxSize GetCachedSize() const { return m_size; }
    virtual void SetCachedSize(const wxSize& size) { m_size = size; }
    virtual wxPoint GetPosition() const { return m_pos; }
    virtual void SetPosition(const wxPoint& pos) { m_pos = pos; }
    virtual wxRect GetRect() const { return wxRect(GetPosition(), GetCachedSize()); }
    virtual bool GetDirty() const { return m_dirty; }
    virtual void SetDirty(bool dirty) { m_dirty = dirty; }
    virtual bool IsComposite() const { return false; }
    const wxRichTextObject* GetParent() const { return m_parent; }
    wxRichTextObject* GetParent() { return m_parent; }
    virtual void SetParent(wxRichTextObject* parent) { m_parent = parent; }
    virtual void SetMargins(int margin);
    virtual void SetMargins(int leftMargin, int rightMargin, int topMargin, int bottomMargin);
    virtual int GetLeftMargin() const { return m_leftMargin; }
    virtual int GetRightMargin() const { return m_rightMargin; }
    virtual int GetTopMargin() const { return m_topMargin; }
    virtual int GetBottomMargin() const { return m_bottomMargin; }
    /// A deep copy without parent; the caller owns it.
    virtual wxRichTextObject* Clone() const { return nullptr; }

    const wxRichTextRange& GetRange() const { return m_range; }
    wxRichTextRange& GetRange() { return m_range; }
    void SetRange(const wxRichTextRange& range) { m_range = range; }
    const wxTextAttrEx& GetAttributes() const { return m_attributes; }
    wxTextAttrEx& GetAttributes() { return m_attributes; }
    void SetAttributes(const wxTextAttrEx& attr) { m_attributes = attr; }
    int GetDescent() const { return m_descent; }
    void SetDescent(int descent) { m_descent = descent; }

    /// Takes the geometry, range, attributes and descent of another object (not its parent,
    /// reference count or margins).
    void Copy(const wxRichTextObject& other);

    void Reference() { ++m_refCount; }
    /// Drops one reference; deletes the object when none is left.
    void Dereference();
    int GetReferenceCount() const { return m_refCount; }

    /// The buffer this object lies in, found through the parents; null outside a buffer.
    const wxRichTextBuffer* GetBuffer() const;

    /// Tenths of a millimetre to pixels at a resolution, truncated.
    static int ConvertTenthsMMToPixels(int ppi, int units);
    /// The same at the device context's horizontal resolution, divided by the buffer's scale.
    int ConvertTenthsMMToPixels(wxDC& dc, int units) const;

protected:
    wxSize m_size;
    wxPoint m_pos;
    int m_descent = 0;
    bool m_dirty = false;
    int m_refCount = 1;
    wxRichTextObject* m_parent = nullptr;
    wxRichTextRange m_range;
    int m_leftMargin = 0;
    int m_rightMargin = 0;
    int m_topMargin = 0;
    int m_bottomMargin = 0;
    wxTextAttrEx m_attributes;
};

} // namespace vellomy
