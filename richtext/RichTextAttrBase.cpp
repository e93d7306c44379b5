#include "richtext/RichTextAttrBase.h"

#include "richtext/RichTextAttributeTable.h"

namespace vellomy
{

bool RichTextAttrBase::SharedPartEquals(const RichTextAttrBase& other) const
{
    // The bullet font goes with the bullet text, whose row compares the text alone.
    if (m_flags != other.m_flags || m_bulletFont != other.m_bulletFont)
        return false;
    for (const RichTextAttributeRow& row : RichTextAttributes)
        if (row.same && !row.same(*this, other))
            return false;
    return true;
}

void RichTextAttrBase::ResetIntegerAttributes()
{
    for (const RichTextAttributeRow& row : RichTextAttributes)
        if (row.resetInteger)
            row.resetInteger(*this);
}

} // namespace vellomy
