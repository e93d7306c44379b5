/*
 * Turns the open document into its stored form and keeps pages, answers and window title in step
 * with it. A save sends a header and one block per object through a TagWriter, checks that the
 * result could be read back, then commits it; only a successful commit marks the document saved,
 * which also refreshes the title. Layout empties the pages and refills them from the object list,
 * which alone decides what stands on which page.
 */
#include "document/Document.h"

#include "document/TextObject.h"
#include "document/Utility.h"

namespace vellomy
{

wxIMPLEMENT_ABSTRACT_CLASS(Document, DocumentBase);

const wxString Document::ProductTitle = "Vellomy 1.1";

Document::Document()
{
    SetMargin(30, 30);
}

Document::Document(const wxString& name, int version) : DocumentBase(name, version)
{
    SetMargin(30, 30);
}

Document::~Document()
{
    m_showingAnswers = false;
    // The objects still exist here: the base class owns them, and its members are destroyed after
    // this body.
    for (Question* question : m_objects)
        question->SetShowAnswer(false);
}

bool Document::WriteTo(TagWriter& out) const
{
    std::string header;
    header += "<kvd>\n";
    TagWriter::AppendTag(header, "formatversion", 1);
    TagWriter::AppendTag(header, "xmargin", m_xMargin);
    TagWriter::AppendTag(header, "ymargin", m_yMargin);
    TagWriter::AppendTag(header, "version", m_version);
    TagWriter::AppendTag(header, "project", m_projectId);
    // No line break after the title: stored files have none. The name is escaped so that a "<"
    // in it (file names may hold one) reads back.
    header += "<title>" + Utility::EscapeText(m_name) + "</title>";
    TagWriter::AppendTag(header, "nquestions", m_questionCount);
    TagWriter::AppendTag(header, "ncells", GetNumCells());
    TagWriter::AppendTag(header, "npages", GetNumPages());
    TagWriter::AppendTag(header, "pagenumbering", m_pageNumbering ? 1 : 0);
    TagWriter::AppendTag(header, "orientation", m_printOrientation);
    out.Write(header);

    for (Question* question : m_objects)
    {
        out.Write("<q>\n<type>" + std::to_string(static_cast<int>(question->GetQuestionType())) +
                  "</type>\n");
        // An object can fail while the output itself works. Marking the writer carries that
        // failure to the check below, which stops before the next object, and on to Commit.
        if (!question->Save(out))
            out.Fail();
        out.Write("</q>\n");
        if (!out.IsOk())
            return false;
    }
    out.Write("</kvd>");
    return out.IsOk();
}

bool Document::Save(const FilePath& path)
{
    SaveReport report;
    return Save(path, ExpectedFile(FileStamp::Of(path)), report);
}

bool Document::Save(const FilePath& path, const ExpectedFile& expected, SaveReport& report,
                    const FileLock::Observer& waiting, const DiskSteps& steps)
{
    TagWriter out(path, expected, waiting, steps);
    WriteTo(out); // a failure marks `out`, whose Commit then leaves the file as it was
    // A file that its reader would refuse is not written.
    if (PixelBudget::ReadAllowance(AllowanceFor(nullptr), out.Length()) < 0)
        out.Fail();
    const bool saved = out.Commit(&report.retired);
    // The report is filled after success and failure alike, so a caller reads it whatever the
    // answer is.
    report.why = out.WhyFailed();
    report.conflict = out.Conflict();
    report.written = out.Written();
    report.leftAs = out.LeftAs();
    if (saved)
        SetIsSaved(true);
    return saved;
}

wxString Document::GetWindowTitle() const
{
    if (m_saved)
        return ProductTitle + " - [" + m_name + "]";
    if (m_name.empty())
        return ProductTitle + " - *[Untitled] (unsaved)";
    // A document named "Quiz" with changes gets a title ending in "*[Quiz] (unsaved)".
    return ProductTitle + " - *[" + m_name + "] (unsaved)";
}

void Document::SetIsSaved(bool saved)
{
    m_saved = saved;
    // A document may have no frame yet; the flag is then stored without any title to update.
    if (m_parentFrame)
        m_parentFrame->SetTitle(GetWindowTitle());
}

void Document::ShowAnswers(bool show)
{
    m_showingAnswers = show;
    for (Question* question : m_objects)
        question->SetShowAnswer(show);
}

void Document::SetLayout()
{
    if (m_pages.empty())
        AddPage();
    // Every page is emptied before the first cell is added, because the objects come in stacking
    // order, not page by page. An object whose page number names no page gets no cell but stays in
    // the document.
    for (Page* page : m_pages)
        page->RemoveAllCells();
    for (Question* question : m_objects)
        if (Page* page = GetPage(question->GetPageOn()))
            page->AddCell(question);
    for (Page* page : m_pages)
        page->SortCellsByOrder();
}

Question* Document::GetActiveLabel() const
{
    for (Question* question : m_objects)
        if (question->IsTextObject())
            if (auto* text = dynamic_cast<TextObject*>(question); text && text->GetEditState())
                return question;
    return nullptr;
}

std::vector<Question*> Document::GetQuestionByType(QuestionType kind) const
{
    std::vector<Question*> found;
    for (Question* question : m_objects)
        if (question->GetQuestionType() == kind)
            found.push_back(question);
    return found;
}

} // namespace vellomy
