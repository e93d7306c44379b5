/*
 * Implements a tree node that answers for its text by passing each request to its children in
 * order. Positions are handed out by CalculateRange, and the text and deletion methods rely on
 * those ranges to skip children outside a request. Adding a child sets its parent but takes no
 * extra reference, so the list takes over the one the caller held. Removing, merging or adding
 * children does not renumber ranges here, so CalculateRange has to run again before positions are
 * used.
 */
#include "richtext/wxRichTextCompositeObject.h"

#include "richtext/RichTextFlags.h"

#include <algorithm>

namespace vellomy
{

wxIMPLEMENT_ABSTRACT_CLASS(wxRichTextCompositeObject, wxRichTextObject);

wxRichTextCompositeObject::wxRichTextCompositeObject(wxRichTextObject* parent)
    : wxRichTextObject(parent)
{
}

wxRichTextCompositeObject::~wxRichTextCompositeObject()
{
    DeleteChildren();
}

// The first child that reports a hit decides the result. If none does, the point counts as after
// the content, and a range of 0 to 10 gives position 9.
int wxRichTextCompositeObject::HitTest(wxDC& dc, const wxPoint& pt, long& textPosition)
{
    for (wxRichTextObject* child : m_children)
    {
        const int result = child->HitTest(dc, pt, textPosition);
        if (result != RT_HITTEST_NONE)
            return result;
    }
    textPosition = GetRange().GetEnd() - 1;
    return RT_HITTEST_AFTER | RT_HITTEST_OUTSIDE;
}

bool wxRichTextCompositeObject::FindPosition(wxDC& dc, long index, wxPoint& pt, int* height,
                                             bool forceLineStart)
{
    for (wxRichTextObject* child : m_children)
        if (child->FindPosition(dc, index, pt, height, forceLineStart))
            return true;
    return false;
}

// Lays the children end to end. From start 10, children of 3 and 4 positions get 10 to 12 and 13
// to 16, and end becomes 16. Without children end is start - 1, an empty range.
void wxRichTextCompositeObject::CalculateRange(long start, long& end)
{
    long current = start;
    long last = start - 1;
    for (wxRichTextObject* child : m_children)
    {
        long childEnd = 0;
        child->CalculateRange(current, childEnd);
        last = childEnd;
        current = childEnd + 1;
    }
    end = last;
    m_range.SetRange(start, end);
}

void wxRichTextCompositeObject::MoveRange(long offset)
{
    wxRichTextObject::MoveRange(offset);
    for (wxRichTextObject* child : m_children)
        child->MoveRange(offset);
}

bool wxRichTextCompositeObject::DeleteRange(const wxRichTextRange& range)
{
    // Copy first: children are removed while walking.
    const wxRichTextObjectList children = m_children;
    for (wxRichTextObject* child : children)
    {
        if (child->GetRange().IsOutside(range))
            continue;
        child->DeleteRange(range);
        const wxRichTextRange& childRange = child->GetRange();
        // A child wholly inside the range goes even if it does not report itself empty. Deleting 3
        // to 12 removes a child at 5 to 9, while deleting 7 to 12 only trims it, unless it ends up
        // empty.
        if (child->IsEmpty() ||
            (range.GetStart() <= childRange.GetStart() && range.GetEnd() >= childRange.GetEnd()))
            RemoveChild(child, true);
    }
    return true;
}

wxString wxRichTextCompositeObject::GetTextForRange(const wxRichTextRange& range) const
{
    wxString text;
    for (const wxRichTextObject* child : m_children)
    {
        if (child->GetRange().IsOutside(range))
            continue;
        // Each child is asked only for its share: for 5 to 20, a child at 13 to 30 is asked for 13
        // to 20.
        wxRichTextRange childRange = range;
        childRange.LimitTo(child->GetRange());
        AppendText(text, child->GetTextForRange(childRange));
    }
    return text;
}

// All levels of the tree append to the same string, so no partial strings are built and joined on
// the way up.
void wxRichTextCompositeObject::AppendUtf8ForRange(const wxRichTextRange& range,
                                                   std::string& bytes) const
{
    for (const wxRichTextObject* child : m_children)
    {
        if (child->GetRange().IsOutside(range))
            continue;
        wxRichTextRange childRange = range;
        childRange.LimitTo(child->GetRange());
        child->AppendUtf8ForRange(childRange, bytes);
    }
}

void wxRichTextCompositeObject::Dump(wxTextOutputStream& stream)
{
    for (wxRichTextObject* child : m_children)
        child->Dump(stream);
}

const wxRichTextObject* wxRichTextCompositeObject::GetChild(size_t index) const
{
    return index < m_children.size() ? m_children[index] : nullptr;
}

int wxRichTextCompositeObject::IndexOfChild(const wxRichTextObject* child) const
{
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    return found == m_children.end() ? -1 : static_cast<int>(found - m_children.begin());
}

size_t wxRichTextCompositeObject::AppendChild(wxRichTextObject* child)
{
    m_children.push_back(child);
    child->SetParent(this);
    return m_children.size() - 1;
}

bool wxRichTextCompositeObject::InsertChild(wxRichTextObject* child, wxRichTextObject* inFrontOf)
{
    const int index = inFrontOf ? IndexOfChild(inFrontOf) : -1;
    m_children.insert(m_children.begin() + (index < 0 ? 0 : index), child);
    child->SetParent(this);
    return true;
}

// Without deleteChild the caller becomes responsible for the child, whose parent pointer still
// names this object.
bool wxRichTextCompositeObject::RemoveChild(wxRichTextObject* child, bool deleteChild)
{
    const int index = IndexOfChild(child);
    if (index < 0)
        return false;
    m_children.erase(m_children.begin() + index);
    if (deleteChild)
        delete child;
    return true;
}

bool wxRichTextCompositeObject::DeleteChildren()
{
    wxRichTextObjectList children;
    // Emptying the member first means that anything run by a child's release sees no list of
    // children about to vanish.
    children.swap(m_children);
    for (wxRichTextObject* child : children)
        child->Dereference();
    return true;
}

bool wxRichTextCompositeObject::Defragment()
{
    // One pass that keeps each child not merged into the one kept before it: erasing merged
    // children one at a time moved every child after them, for each one.
    size_t kept = 0;
    // The slot written never lies beyond the one being read, so compacting during the walk is
    // sound. With A, B, C, D, where B merges into A and D into C, kept ends at 2 and the list is
    // A, C.
    for (wxRichTextObject* child : m_children)
    {
        if (kept > 0)
        {
            wxRichTextObject* last = m_children[kept - 1];
            // Comparing with the last kept child, not the previous one in the list, lets a run of
            // three collapse into its first.
            if (last->CanMerge(child) && last->Merge(child))
            {
                child->Dereference();
                continue;
            }
        }
        if (auto* composite = dynamic_cast<wxRichTextCompositeObject*>(child))
            composite->Defragment();
        m_children[kept++] = child;
    }
    // The slots past kept hold only pointers already moved forward or released, so they are cut
    // off without another Dereference.
    m_children.resize(kept);
    return true;
}

bool wxRichTextCompositeObject::HasMergeableChildren() const
{
    for (size_t i = 1; i < m_children.size(); ++i)
        if (m_children[i - 1]->CanMerge(m_children[i]))
            return true;
    return false;
}

// Makes a deep copy: the old children are dropped first, and a child whose Clone returns null is
// left out.
void wxRichTextCompositeObject::Copy(const wxRichTextCompositeObject& other)
{
    wxRichTextObject::Copy(other);
    DeleteChildren();
    for (const wxRichTextObject* child : other.m_children)
        if (wxRichTextObject* clone = child->Clone())
            AppendChild(clone);
}

} // namespace vellomy
