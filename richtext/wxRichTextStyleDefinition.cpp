/*
 * Resolves a named style into one attribute set by gathering its chain of bases from the sheet,
 * then merging from the furthest base down to the style itself.
 */
#include "richtext/wxRichTextStyleDefinition.h"

#include "richtext/wxRichTextStyleSheet.h"

#include <vector>

namespace vellomy
{

wxRichTextAttr
wxRichTextStyleDefinition::GetStyleMergedWithBase(const wxRichTextStyleSheet* sheet) const
{
    // Walk up the bases; a chain that names itself again ends there instead of looping.
    std::vector<const wxRichTextStyleDefinition*> chain{this};
    // Without a sheet the chain holds just this style, so the result is its own attributes.
    if (sheet)
    {
        const wxRichTextStyleDefinition* current = this;
        while (!current->GetBaseStyle().empty())
        {
            const wxRichTextStyleDefinition* base = sheet->FindStyle(current->GetBaseStyle());
            if (!base)
                break;
            bool seen = false;
            for (const wxRichTextStyleDefinition* def : chain)
                seen = seen || def == base;
            // With A based on B and B on A, the chain stops at A, B.
            if (seen)
                break;
            chain.push_back(base);
            current = base;
        }
    }

    wxRichTextAttr merged;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        merged.Apply((*it)->GetStyle());
    return merged;
}

} // namespace vellomy
