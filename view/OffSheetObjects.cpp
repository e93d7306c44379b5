/*
 * Records the boxes of the objects lying outside the sheet, then tells a resting object from a
 * moved one by comparing its present box with that record.
 */
#include "view/OffSheetObjects.h"

#include "document/DocumentBase.h"
#include "document/Question.h"

namespace vellomy
{
namespace
{

wxRect BoxOf(const Question& question)
{
    return wxRect(question.GetX(), question.GetY(), question.GetWidth(), question.GetHeight());
}

} // namespace

bool OffSheetObjects::Outside(const wxRect& box, const wxSize& sheet)
{
    // With width 50, x = -50 ends at 0 and is not outside, while x = -51 ends at -1 and is.
    return box.x + box.width < 0 || box.x > sheet.x || box.y > sheet.y;
}

void OffSheetObjects::NoteSheet(const DocumentBase* document)
{
    const wxSize sheet = document ? wxSize(document->GetWidth(), document->GetHeight()) : wxSize();
    // Returning here keeps the record as it was; rebuilding it would also put to rest the objects
    // moved out since.
    if (document == m_document && sheet == m_sheet)
        return;
    m_document = document;
    m_sheet = sheet;
    m_resting.clear();
    if (!document)
        return;
    for (const Question* question : document->GetQuestions())
        if (Outside(BoxOf(*question), sheet))
            m_resting.emplace(question, BoxOf(*question));
}

bool OffSheetObjects::GoesAlong(const Question& question) const
{
    const auto resting = m_resting.find(&question);
    return resting == m_resting.end() || resting->second != BoxOf(question);
}

} // namespace vellomy
