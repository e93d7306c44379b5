// The document's work on its text boxes: the clue lists of a crossword and the spelling check of
// every box. Both go through the text-object interface only.
#include "document/Document.h"

#include "document/TextObject.h"

#include <algorithm>

namespace vellomy
{

namespace
{

// Room kept below a clue box for its next line (page units).
constexpr int LineAllowance = 50;
// Gap between the Across and the Down continuation boxes (page units).
constexpr int ColumnGap = 10;
// Height of a new continuation box before its text is written (page units).
constexpr int ContinuationHeight = 100;

} // namespace

bool Document::AddCrossword(std::unique_ptr<Question> puzzle, std::unique_ptr<TextObject> across,
                            std::unique_ptr<TextObject> down,
                            const std::vector<CrosswordClue>& clues, const TextBoxMaker& makeBox,
                            Refusal* why)
{
    if (!puzzle || !across || !down)
        return false;
    const wxString headings[2] = {wxT("Across"), wxT("Down")};
    const int widths[2] = {across->GetWidth(), down->GetWidth()};
    std::vector<std::unique_ptr<TextObject>> lists[2];
    lists[0].push_back(std::move(across));
    lists[1].push_back(std::move(down));
    for (int list = 0; list < 2; ++list)
        lists[list].back()->WriteLine(headings[list], true, false);

    const int xMargin = GetMargin().first;
    const int yMargin = GetMargin().second;
    // A list whose box ran past the bottom margin goes on in a new box, but only once it has
    // another line to write: a last line that fills the page must not leave a box of only a
    // heading (and a page for it) behind.
    bool full[2] = {false, false};
    for (const CrosswordClue& clue : clues)
    {
        if (clue.number <= 0)
            continue;
        const int list = clue.down ? 1 : 0;
        if (full[list])
        {
            std::unique_ptr<TextObject> next =
                makeBox ? makeBox(wxSize(widths[list], ContinuationHeight)) : nullptr;
            if (next)
            {
                const int continuation = static_cast<int>(lists[list].size());
                next->WriteLine(headings[list], true, false);
                next->SetPageOn(continuation + 1);
                next->SetPosition(list == 0 ? xMargin : xMargin + widths[0] + ColumnGap, yMargin);
                lists[list].push_back(std::move(next));
            }
        }
        TextObject& box = *lists[list].back();
        box.WriteLine(wxString::Format("%d. ", clue.number) + clue.clue, false, false);
        full[list] = box.CalculateHeight() + box.GetY() + LineAllowance > GetHeight() - yMargin;
    }

    // All or nothing: a crossword without some of its clues would be wrong.
    std::vector<std::unique_ptr<Question>> objects;
    objects.push_back(std::move(puzzle));
    const int pages = static_cast<int>(std::max(lists[0].size(), lists[1].size()));
    for (auto& list : lists)
        for (std::unique_ptr<TextObject>& box : list)
            objects.push_back(std::move(box));
    if (const std::optional<Refusal> refusal = AddAll(std::move(objects), pages))
    {
        if (why)
            *why = *refusal;
        return false;
    }
    return true;
}

bool Document::CheckSpelling(AspellSpeller* speller)
{
    if (!speller)
        return false;
    std::set<wxString> ignoreAll;
    std::map<wxString, wxString> replaceAll;
    // A copy: the walk must not depend on the collection while dialogs run.
    const std::vector<Question*> objects = m_objects;
    for (Question* question : objects)
    {
        if (!question->IsTextObject())
            continue;
        auto* text = dynamic_cast<TextObject*>(question);
        if (text && !text->CheckSpelling(speller, ignoreAll, replaceAll))
            return false;
    }
    return true;
}

} // namespace vellomy
