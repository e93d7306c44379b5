#include "document/DocumentReader.h"

#include "document/ImageWrap.h"
#include "document/TextObject.h"
#include "document/Utility.h"

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <vector>

namespace vellomy
{

namespace
{
// Bounds of header values; the writer never goes beyond them.
constexpr int MaxMargin = 1000;

struct Header
{
    wxString title;
    int version = 0;
    int project = 0;
    int xMargin = 30;
    int yMargin = 30;
    bool pageNumbering = true;
    int orientation = 1;
    int pages = 0;
};

wxString RefusedValue()
{
    return "a value is longer, or a list holds more, than the program makes of its kind, or the "
           "values together pass what a document keeps";
}

} // namespace

// Counts what a document the program makes may hold: MaxObjects objects, one puzzle, and no
// more quotation clue boxes than its list has words. The program never placed a second puzzle
// in a document, and one puzzle is what a document is drawn and kept fast for.
class DocumentReader::ObjectCount
{
public:
    /// Why a document holding what was counted cannot also hold `next`; empty when it can.
    wxString WhyNotAlso(const Question& next) const
    {
        if (m_objects >= DocumentBase::MaxObjects)
            return "the file holds more objects than a document can";
        if ((next.IsPuzzle() && m_puzzles >= DocumentBase::MaxPuzzles) ||
            (IsClue(next) && m_clues >= DocumentBase::MaxQuotationClues))
            return "the file holds more puzzles, or clue boxes, than a document the program makes";
        return {};
    }

    void Add(const Question& added)
    {
        ++m_objects;
        m_puzzles += added.IsPuzzle() ? 1 : 0;
        m_clues += IsClue(added) ? 1 : 0;
    }

private:
    static bool IsClue(const Question& object)
    {
        return object.GetQuestionType() == QuestionType::CrosticClue;
    }

    int m_objects = 0;
    int m_puzzles = 0;
    int m_clues = 0;
};

namespace
{

// Reads the value of header tag `name` into `header`; false when a number does not convert or is
// out of range. Names that are no header tag read nothing.
bool ReadHeaderTag(TagReader& in, const std::string& name, Header& header)
{
    auto number = [&in](int& value, int low, int high)
    { return Utility::GetTagInt(in, value, low, high); };
    if (name == "title")
        header.title = Utility::UnescapeText(Utility::GetTagBytes(in, Utility::MaxLineBytes));
    if (name == "version")
        return number(header.version, INT_MIN, INT_MAX);
    if (name == "project")
        return number(header.project, INT_MIN, INT_MAX);
    if (name == "xmargin")
        return number(header.xMargin, 0, MaxMargin);
    if (name == "ymargin")
        return number(header.yMargin, 0, MaxMargin);
    if (name == "orientation")
        return number(header.orientation, 1, 2);
    if (name == "npages")
        return number(header.pages, INT_MIN, INT_MAX) && header.pages <= DocumentBase::MaxPages;
    if (name == "pagenumbering")
    {
        int flag = 0;
        const bool good = number(flag, INT_MIN, INT_MAX);
        header.pageNumbering = flag != 0;
        return good;
    }
    int ignored = 0;
    if (name == "formatversion" || name == "nquestions" || name == "ncells")
        return number(ignored, INT_MIN, INT_MAX);
    return true;
}
} // namespace

DocumentReader::DocumentReader(const QuestionFactory& factory) : m_factory(factory) {}

bool DocumentReader::Fail(const wxString& why)
{
    m_error = why;
    return false;
}

void DocumentReader::Report(int percent)
{
    if (m_progress)
        m_progress(std::clamp(percent, 0, 100));
}

bool DocumentReader::Read(const FilePath& path, DocumentBase& document,
                          const FileLock::Observer& waiting)
{
    TagReader in(path, waiting);
    if (!in.IsOpened())
        return Fail("the file cannot be opened");
    return Read(in, document);
}

wxString DocumentReader::WhyTooMany(TagReader& in) const
{
    std::map<int, std::unique_ptr<Question>> samples; // one of each kind met, to ask what it is
    ObjectCount count;
    std::string name;
    int kind = 0;
    while (Utility::NextTag(in, name))
    {
        if (name != "q")
            continue;
        // Where the objects cannot be told apart, reading them finds what is wrong.
        if (!Utility::NextTag(in, name) || name != "type" || !Utility::GetTagInt(in, kind))
            return {};
        std::unique_ptr<Question>& sample = samples[kind];
        if (!sample)
            sample = m_factory.Make(kind);
        if (!sample)
            return {};
        const wxString why = count.WhyNotAlso(*sample);
        if (!why.empty())
            return why;
        count.Add(*sample);
        if (!sample->Skip(in))
            return {};
    }
    return {};
}

bool DocumentReader::ReadObject(TagReader& in, std::vector<std::unique_ptr<Question>>& objects,
                                ObjectCount& count)
{
    std::string name;
    Utility::NextTag(in, name);
    if (name != "type")
        return Fail("an object block does not start with its type");
    int kind = 0;
    if (!Utility::GetTagInt(in, kind))
        return Fail("an object's type is not a number");
    std::unique_ptr<Question> object = m_factory.Make(kind);
    if (!object)
        return Fail(wxString::Format("no object kind %d", kind));
    const wxString why = count.WhyNotAlso(*object);
    if (!why.empty())
        return Fail(why);
    count.Add(*object);
    auto* picture = dynamic_cast<Image*>(object.get());
    auto* box = dynamic_cast<TextObject*>(object.get());
    if (picture)
        picture->SetLedger(this);
    if (box)
        box->SetLedger(this);
    if (!object->Read(in))
        return Fail(in.IsRefused() ? RefusedValue()
                                   : wxString::Format("an object of kind %d cannot be read", kind));
    // The document it joins is its ledger from then on.
    if (picture)
    {
        m_picturePixels += picture->GetPixelCost();
        picture->SetLedger(nullptr);
    }
    if (box)
    {
        m_picturePixels += box->GetPixelCost();
        box->SetLedger(nullptr);
    }
    objects.push_back(std::move(object));
    return true;
}

long long DocumentReader::AllowanceFor(const Question*) const
{
    return m_allowance - m_picturePixels;
}

bool DocumentReader::Read(TagReader& in, DocumentBase& document)
{
    m_error.clear();
    m_picturePixels = 0;
    m_allowance = PixelBudget::ReadAllowance(m_pixelBudget, in.Length());
    std::string name;
    Utility::NextTag(in, name);
    if (name != "kvd")
        return Fail("the first tag is not kvd");
    // A file of more objects than a document holds is refused before any of them is made.
    const wxString tooMany = WhyTooMany(in);
    if (!in.Rewind())
        return Fail("the file cannot be read to its end");
    if (!tooMany.empty())
        return Fail(tooMany);
    Utility::NextTag(in, name);

    Header header;
    std::vector<std::unique_ptr<Question>> objects;
    ObjectCount held;
    const unsigned long long length = std::max(in.Length(), 1ULL);
    int shown = -1;

    while (!in.Eof())
    {
        // Tag reading takes the first 90 per cent; adding the pages and objects the rest.
        const int percent = static_cast<int>(in.Tell() * 90 / length);
        if (percent != shown)
        {
            Report(percent);
            shown = percent;
        }
        // A name cut by the end of the file is still acted on, as a whole one would be.
        Utility::NextTag(in, name);

        if (name == "q")
        {
            if (!ReadObject(in, objects, held))
                return false;
        }
        else if (!ReadHeaderTag(in, name, header))
            return Fail(wxString::Format("the value of %s is not a number in range",
                                         wxString::FromUTF8(name.c_str())));
        if (in.IsRefused())
            return Fail(RefusedValue());
    }
    if (in.HasError())
        return Fail("the file cannot be read to its end");
    if (header.pages < 1)
        return Fail("the file names no pages");
    // No version put an object on a page its document did not have, where none would show it.
    for (const std::unique_ptr<Question>& object : objects)
        if (object->GetPageOn() < 1 || object->GetPageOn() > header.pages)
            return Fail("an object stands on a page the file does not have");

    document.SetName(header.title);
    document.SetVersion(header.version);
    document.SetProjID(header.project);
    document.SetMargin(header.xMargin, header.yMargin);
    document.SetPageNumbering(header.pageNumbering);
    document.SetPrintOrientation(header.orientation);
    Report(90);
    for (int i = 0; i < header.pages; ++i)
        document.AddPage();
    const size_t count = objects.size();
    for (size_t i = 0; i < count; ++i)
    {
        document.AddRead(std::move(objects[i]));
        Report(90 + static_cast<int>(10 * (i + 1) / count));
    }
    Report(100);
    document.DrawTextCtrlBackground();
    return true;
}

} // namespace vellomy
