// List styles and list numbering of the paragraph layout box: giving paragraphs a list style,
// numbering and promoting them, and the number of the paragraph that follows a list item.
#include "richtext/RichTextStyleChange.h"
#include "richtext/RichTextStyleFunctions.h"
#include "richtext/wxRichTextAction.h"
#include "richtext/wxRichTextListStyleDefinition.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextParagraphLayoutBox.h"
#include "richtext/wxRichTextStyleSheet.h"

#include <wx/intl.h>

#include <array>
#include <memory>

namespace vellomy
{

// Gives the paragraphs of a range a list style or takes it away, numbers them, moves them between
// levels, and works out the number that follows a given item. Overloads that take a style name
// look it up in the style sheet and pass on to those that take a definition; numbering and
// promotion both end in DoNumberList. The range methods run the same course: MakeStyleAction, a
// loop that writes to what TargetFor returns, then SubmitIfAny. Unless the caller gives a level,
// it is read from the paragraph's left indent, so it must be found before a level's style is
// applied.
bool wxRichTextParagraphLayoutBox::SetListStyle(const wxRichTextRange& range,
                                                wxRichTextListStyleDefinition* def, int flags,
                                                int startFrom, int specifiedLevel)
{
    wxRichTextStyleSheet* sheet = GetStyleSheet();
    std::unique_ptr<wxRichTextAction> action =
        MakeStyleAction(*this, flags, _("Change List Style"), range);
    // With an action the change is made on copies, and the action makes it later.
    if (!action)
        NoteChange();

    int number = startFrom;
    for (wxRichTextParagraph* paragraph : ParagraphsOverlapping(m_children, range, true))
    {

        if (def)
        {
            wxRichTextParagraph* target = TargetFor(paragraph, action.get());
            wxTextAttrEx& attr = target->GetAttributes();
            // A specified level counts only with RT_SETSTYLE_SPECIFY_LEVEL. DoNumberList needs no
            // such flag and takes any value but -1.
            const int level = (flags & RT_SETSTYLE_SPECIFY_LEVEL)
                                  ? wxRichTextListStyleDefinition::ClampLevel(specifiedLevel)
                                  : def->FindLevelForIndent(static_cast<int>(attr.GetLeftIndent()));
            wxRichTextApplyStyle(attr, def->GetCombinedStyleForLevel(level, sheet));
            if (flags & RT_SETSTYLE_RENUMBER)
                attr.SetBulletNumber(number);
            // The count runs straight through the range whatever the level: with startFrom 3,
            // three paragraphs get 3, 4 and 5.
            ++number;
        }
        else if (!paragraph->GetAttributes().GetListStyleName().empty())
        {
            wxRichTextParagraph* target = TargetFor(paragraph, action.get());
            wxTextAttrEx& attr = target->GetAttributes();
            attr.SetListStyleName(wxString());
            attr.SetLeftIndent(0, 0);
            attr.SetBulletText(wxString());
            // With the flags cut down to the list style name, the other attributes no longer count
            // as set, even where a value is still stored.
            attr.SetFlags(RT_ATTR_LIST_STYLE_NAME);
            // A paragraph style found in the sheet replaces the attributes as a whole, including
            // those just reset.
            if (sheet && !attr.GetParagraphStyleName().empty())
                if (auto* paraDef = sheet->FindParagraphStyle(attr.GetParagraphStyleName()))
                    attr = paraDef->GetStyleMergedWithBase(sheet);
        }
    }

    SubmitIfAny(std::move(action), *this);
    return true;
}

bool wxRichTextParagraphLayoutBox::SetListStyle(const wxRichTextRange& range,
                                                const wxString& defName, int flags, int startFrom,
                                                int specifiedLevel)
{
    wxRichTextStyleSheet* sheet = GetStyleSheet();
    if (!sheet)
        return false;
    // An unknown name has to fail here, because a null definition passed on would clear the list
    // style instead.
    wxRichTextListStyleDefinition* def = sheet->FindListStyle(defName);
    if (!def)
        return false;
    return SetListStyle(range, def, flags, startFrom, specifiedLevel);
}

bool wxRichTextParagraphLayoutBox::ClearListStyle(const wxRichTextRange& range, int flags)
{
    // The null definition is the request to clear; the start number and level have no effect on
    // that branch.
    return SetListStyle(range, static_cast<wxRichTextListStyleDefinition*>(nullptr), flags, 1, -1);
}

bool wxRichTextParagraphLayoutBox::NumberList(const wxRichTextRange& range,
                                              wxRichTextListStyleDefinition* def, int flags,
                                              int startFrom, int specifiedLevel)
{
    return DoNumberList(range, range, 0, def, flags, startFrom, specifiedLevel);
}

bool wxRichTextParagraphLayoutBox::NumberList(const wxRichTextRange& range, const wxString& defName,
                                              int flags, int startFrom, int specifiedLevel)
{
    wxRichTextStyleSheet* sheet = GetStyleSheet();
    if (!sheet)
        return false;
    // A null definition is valid here, unlike in SetListStyle: DoNumberList then uses the list
    // style that a paragraph names itself.
    wxRichTextListStyleDefinition* def = defName.empty() ? nullptr : sheet->FindListStyle(defName);
    return NumberList(range, def, flags, startFrom, specifiedLevel);
}

bool wxRichTextParagraphLayoutBox::PromoteList(int promoteBy, const wxRichTextRange& range,
                                               wxRichTextListStyleDefinition* def, int flags,
                                               int specifiedLevel)
{
    // The start number is 1, so promoting also renumbers the list items in the range.
    return DoNumberList(range, range, promoteBy, def, flags, 1, specifiedLevel);
}

bool wxRichTextParagraphLayoutBox::PromoteList(int promoteBy, const wxRichTextRange& range,
                                               const wxString& defName, int flags,
                                               int specifiedLevel)
{
    wxRichTextStyleSheet* sheet = GetStyleSheet();
    if (!sheet)
        return false;
    wxRichTextListStyleDefinition* def = defName.empty() ? nullptr : sheet->FindListStyle(defName);
    return PromoteList(promoteBy, range, def, flags, specifiedLevel);
}

// Keeps one counter for each level and walks the paragraphs in order. With startFrom 1, items at
// levels 0, 1, 1, 0, 1 get the numbers 1, 1, 2, 2, 1, and with outline bullets the texts 1, 1.1,
// 1.2, 2, 2.1.
bool wxRichTextParagraphLayoutBox::DoNumberList(const wxRichTextRange& range,
                                                const wxRichTextRange& promotionRange,
                                                int promoteBy, wxRichTextListStyleDefinition* def,
                                                int flags, int startFrom, int specifiedLevel)
{
    wxRichTextStyleSheet* sheet = GetStyleSheet();
    std::unique_ptr<wxRichTextAction> action =
        MakeStyleAction(*this, flags, _("Renumber List"), range);
    // With an action the change is made on copies, and the action makes it later.
    if (!action)
        NoteChange();

    constexpr int levels = wxRichTextListStyleDefinition::LevelCount;
    std::array<int, levels> counters{};
    // A counter holds the number last given, so startFrom 5 is stored as 4 and the first item gets
    // 5. With no start number, renumbering stores 0; otherwise -1 marks a counter that takes its
    // first value from the paragraph.
    const int initial = startFrom != -1 ? startFrom - 1 : ((flags & RT_SETSTYLE_RENUMBER) ? 0 : -1);
    counters.fill(initial);
    int currentLevel = -1;

    for (wxRichTextParagraph* paragraph : ParagraphsOverlapping(m_children, range, true))
    {

        wxRichTextListStyleDefinition* definition = def;
        const wxString& listName = paragraph->GetAttributes().GetListStyleName();
        if (!definition && sheet && !listName.empty())
            definition = sheet->FindListStyle(listName);
        // Skipped paragraphs leave the counters alone, so numbering runs on across plain text
        // between two items.
        if (!definition)
            continue;

        wxRichTextParagraph* target = TargetFor(paragraph, action.get());
        wxTextAttrEx& attr = target->GetAttributes();

        int level = definition->FindLevelForIndent(static_cast<int>(attr.GetLeftIndent()));
        if (specifiedLevel != -1)
            level = wxRichTextListStyleDefinition::ClampLevel(specifiedLevel);
        // Promotion goes towards level 0: level 2 with promoteBy 1 becomes 1, and a negative
        // promoteBy goes deeper. The clamp matters because the level indexes the counters.
        if (promoteBy != 0 && !paragraph->GetRange().IsOutside(promotionRange))
            level = wxRichTextListStyleDefinition::ClampLevel(level - promoteBy);

        const wxRichTextAttr combined = definition->GetCombinedStyleForLevel(level, sheet);
        wxRichTextApplyStyle(attr, combined);

        if (currentLevel == -1 || level > currentLevel)
        {
            // Going deeper restarts the levels entered, so a sublist begins at 1 again under its
            // new parent. The first item skips this and keeps the start value.
            for (int l = currentLevel + 1; currentLevel != -1 && l <= level; ++l)
                counters[static_cast<size_t>(l)] = 0;
            currentLevel = level;
        }
        else if (level < currentLevel)
        {
            // Going back up resets nothing, so the shallower level carries on after its last item.
            currentLevel = level;
        }

        int& counter = counters[static_cast<size_t>(currentLevel)];
        // An item that already has number 7 keeps it here, and the next one at its level gets 8.
        if (counter == -1)
            counter = attr.HasBulletNumber() ? attr.GetBulletNumber() : 1;
        else
            ++counter;
        attr.SetBulletNumber(counter);

        if (combined.GetBulletStyle() & RT_BULLET_OUTLINE)
        {
            wxString text;
            for (int l = 0; l <= currentLevel; ++l)
            {
                if (l > 0)
                    text += wxT(".");
                text += wxString::Format("%d", counters[static_cast<size_t>(l)]);
            }
            attr.SetBulletText(text);
        }
    }

    SubmitIfAny(std::move(action), *this);
    return true;
}

bool wxRichTextParagraphLayoutBox::FindNextParagraphNumber(
    const wxRichTextParagraph* previousParagraph, wxRichTextAttr& attr) const
{
    // The refusals all come before the first write, so attr is unchanged when the result is false.
    if (!previousParagraph)
        return false;
    const wxTextAttrEx& previous = previousParagraph->GetAttributes();
    if (!previous.HasBulletStyle() || previous.GetBulletStyle() == RT_BULLET_NONE)
        return false;
    const wxRichTextStyleSheet* sheet = GetStyleSheet();
    const wxString& listName = previous.GetListStyleName();
    if (!sheet || listName.empty() || !sheet->FindListStyle(listName))
        return false;

    // The flags are replaced before the setters run, so that flags the setters add are not lost.
    attr.SetFlags(previous.GetFlags() & RT_ATTR_BULLET);
    if (previous.HasBulletName())
        attr.SetBulletName(previous.GetBulletName());
    attr.SetBulletStyle(previous.GetBulletStyle());
    attr.SetListStyleName(listName);
    const int number = previous.GetBulletNumber() + 1;
    attr.SetBulletNumber(number);

    if ((previous.GetBulletStyle() & RT_BULLET_OUTLINE) && !previous.GetBulletText().empty())
    {
        const wxString& text = previous.GetBulletText();
        // The search runs from the end, so only the last part is replaced: text 2.3 with number 3
        // gives 2.4. Text without a dot is replaced whole.
        const int dot = text.Find(wxT('.'), true);
        wxString outline = dot == wxNOT_FOUND ? wxString() : text.Left(static_cast<size_t>(dot));
        if (!outline.empty())
            outline += wxT(".");
        outline += wxString::Format("%d", number);
        attr.SetBulletText(outline);
    }
    return true;
}

} // namespace vellomy
