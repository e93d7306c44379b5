/*
 * Turns a quotation and a word list into a drawable, storable puzzle. GenerateCrostic gives each
 * distinct letter or digit a random code, and those codes then feed both the word rows and the
 * quotation row, so all of them agree on the numbers. Build wraps this for callers that need a
 * message on failure. A stored puzzle comes back through Read instead, which rebuilds the
 * quotation row from the stored codes without drawing new ones. Draw needs a quotation row and
 * does nothing until one of these paths has made it.
 */
#include "puzzles/CrosticPuzzle.h"

#include "document/Capitals.h"
#include "document/QuestionFactory.h"
#include "document/ScopedUserScale.h"
#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "document/Utility.h"
#include "puzzles/PuzzleMessenger.h"
#include "puzzles/WordClueTag.h"

#include <wx/dc.h>

#include <cstdlib>
#include <map>

namespace vellomy
{

wxIMPLEMENT_CLASS(CrosticPuzzle, Puzzle);

namespace
{
// Matches plain capitals and digits only, so text must be in capitals before it is tested.
// Whatever fails here gets no number, and CrosticWord then prints it openly.
bool IsCoded(const wxUniChar& c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
} // namespace

static_assert(CrosticPuzzle::MaxQuotationLength <= CrosticPuzzle::MaxStoredQuotationLength,
              "every quotation the page takes reads back");

const char* const CrosticPuzzle::FailureCaption = "Cannot Create Quotation Puzzle";

// The starting build size is not zero, so Read can divide by it even if the document gives no
// build size.
CrosticPuzzle::CrosticPuzzle()
{
    m_questionType = QuestionType::CrosticPuzzle;
    m_width = m_buildWidth = StartWidth;
    m_height = m_buildHeight = StartHeight;
    m_isSelectable = true;
}

CrosticPuzzle::CrosticPuzzle(const wxString& quotation, const WordList& words) : CrosticPuzzle()
{
    m_words = words;
    m_quotation = Capitals::Of(quotation.Left(MaxQuotationLength));
}

CrosticPuzzle::~CrosticPuzzle() = default;

void CrosticPuzzle::Register(QuestionFactory& factory)
{
    factory.Register<CrosticPuzzle>(QuestionType::CrosticPuzzle);
}

std::unique_ptr<CrosticPuzzle>
CrosticPuzzle::Build(const wxString& quotation, const WordList& words, PuzzleMessenger& messenger)
{
    auto puzzle = std::make_unique<CrosticPuzzle>(quotation, words);
    // An empty set of unused letters after a failure means that the letters were not the cause,
    // which leaves the blank quotation.
    if (puzzle->GenerateCrostic())
        return puzzle;
    if (puzzle->GetUnusedLetters().empty())
        // Only white space: no box to draw, and a puzzle without a size.
        messenger.ShowMessage("Cannot create a puzzle with out a hidden quotation.", "Error.");
    else
        messenger.ShowMessage(UnusedLettersMessage(puzzle->GetUnusedLetters()), FailureCaption);
    return nullptr;
}

wxString CrosticPuzzle::UnusedLettersMessage(const std::set<wxUniChar>& letters)
{
    wxString list;
    for (const wxUniChar c : letters)
    {
        if (!list.empty())
            list += ", ";
        list += c;
    }
    return "Cannot create a quotation puzzle until your custom words contain the following "
           "characters:\n\n" +
           list +
           "\n\nYour hidden quotation contains these characters. Your words must also use these "
           "characters in order to\ncreate a quotation puzzle.";
}

bool CrosticPuzzle::GenerateCrostic()
{
    // A length of zero never reaches the modulo below, because the loop over the quotation then
    // has no turns.
    const int length = static_cast<int>(m_quotation.length());
    m_numbers.clear();
    std::set<int> used;
    std::map<wxUniChar, int> counts;
    for (const wxUniChar c : m_quotation)
    {
        if (!IsCoded(c) || m_numbers.count(c) != 0)
            continue;
        // Every coded character takes one place of the quotation, so a free code always exists.
        int code = 0;
        // Codes run from 1 to the quotation's length and are redrawn until one is free. For
        // "ABBA", A gets one of 1 to 4 and B one of the three left.
        do
            code = std::rand() % length + 1;
        while (used.count(code) != 0);
        used.insert(code);
        m_numbers[c] = code;
        // The zero entry matters: a character that no word contains must still be found in the
        // counts afterwards.
        counts[c] = 0;
    }

    m_wordRows.clear();
    for (const auto& [word, clue] : m_words)
    {
        // The quotation is held in capitals, so a word has to be converted too before its
        // characters can match.
        const wxString capitals = Capitals::Of(word);
        for (const wxUniChar c : capitals)
        {
            const auto found = counts.find(c);
            if (found != counts.end())
                ++found->second;
        }
        // Each row copies the numbers, so the codes must be complete before the first row is made.
        m_wordRows.push_back(
            std::make_unique<CrosticWord>(capitals, clue, m_numbers, CrosticWord::WordWidth));
    }

    m_unused.clear();
    for (const auto& [c, count] : counts)
        if (count == 0)
            m_unused.insert(c);
    if (!m_unused.empty())
        return false;

    // Built aside and moved in only once it has boxes, so a failure leaves the previous quotation
    // row and size in place.
    auto row = std::make_unique<CrosticWord>(m_quotation, wxString(), m_numbers,
                                             CrosticWord::QuotationWidth);
    if (row->GetCells().empty())
        return false;
    m_quotationRow = std::move(row);
    // A single word of 20 letters makes 21 boxes with its dark one. At 14 boxes a line that is two
    // lines, so the puzzle measures 560 x 80.
    const wxSize size = m_quotationRow->CalculateSize();
    m_width = m_buildWidth = size.x;
    m_height = m_buildHeight = size.y;
    return true;
}

void CrosticPuzzle::Regenerate()
{
    GenerateCrostic();
}

void CrosticPuzzle::Rescale(double xScale, double yScale)
{
    m_xScale = xScale;
    m_yScale = yScale;
}

// The position is divided by the same factors that the context scales by, so that scaling moves
// the boxes' size but not their corner. At a factor of 0.5, a place of 100 is passed as 200 and
// lands at 100 again.
void CrosticPuzzle::Draw(wxDC& dc, double zoom, int x, int y, int pageX, int pageY)
{
    const double xFactor = zoom * m_xScale;
    const double yFactor = zoom * m_yScale;
    if (!m_quotationRow || !ScopedUserScale::CanDraw(xFactor, yFactor))
        return;
    ScopedUserScale scale(dc, xFactor, yFactor);
    // The row holds its own flag, so the puzzle's current setting is handed over before every
    // drawing.
    m_quotationRow->SetShowAnswer(m_showAnswer);
    m_quotationRow->Draw(dc, zoom, Utility::Round((x + pageX) / xFactor),
                         Utility::Round((y + pageY) / yFactor));
}

bool CrosticPuzzle::Save(TagWriter& out)
{
    SaveBase(out);
    // Free text is escaped, so that a "<" reads back instead of ending the value.
    out.Write("<message>" + Utility::EscapeText(m_quotation) + "</message>");
    // The build size is stored beside the current one because Read gets the scale from their
    // quotient.
    out.WriteTag("origheight", m_buildHeight);
    out.WriteTag("origwidth", m_buildWidth);
    WordClueTag::Write(out, m_words);
    for (const auto& [letter, number] : m_numbers)
        out.Write("<numberletter>" + Utility::EscapeText(wxString(letter)) +
                  WordClueTag::Separator + std::to_string(number) + "</numberletter>");
    return out.IsOk();
}

bool CrosticPuzzle::Read(TagReader& in)
{
    m_words.clear();
    std::string name;
    while (Utility::NextTag(in, name))
    {
        if (name == "/q")
        {
            // The row waits for the closing tag, since it needs both the quotation and all the
            // numbers, whatever order their tags came in.
            m_quotationRow = std::make_unique<CrosticWord>(m_quotation, wxString(), m_numbers,
                                                           CrosticWord::QuotationWidth);
            // A width of 280 for a puzzle built 560 wide gives a horizontal factor of 0.5.
            Rescale(static_cast<double>(m_width) / m_buildWidth,
                    static_cast<double>(m_height) / m_buildHeight);
            return true;
        }
        // Handled ahead of ReadBase, and skipping it, so that this height is checked against the
        // quotation's own limit.
        if (name == "ch")
        {
            // Earlier versions stored the longest quotation as tall as they built it.
            if (!Utility::GetTagInt(in, m_height, 0, MaxStoredHeight))
                return false;
            continue;
        }
        if (!ReadBase(in, name))
            return false;
        if (name == "wordclue")
        {
            if (!WordClueTag::Read(in, m_words))
                return false;
        }
        else if (name == "message")
        {
            m_quotation = Utility::GetTagText(in, MaxStoredQuotationLength);
            if (in.IsRefused())
                return false;
        }
        else if (name == "origheight" || name == "origwidth")
        {
            // The build-time size divides every later size: it must be a real size.
            const bool height = name == "origheight";
            if (!Utility::GetTagInt(in, height ? m_buildHeight : m_buildWidth, 1,
                                    height ? MaxStoredHeight : MaxCoordinate))
                return false;
        }
        else if (name == "numberletter")
        {
            const std::string bytes = Utility::GetTagBytes(in, Utility::MaxLineBytes);
            const size_t split = bytes.find(WordClueTag::Separator);
            int number = 0;
            if (split == std::string::npos || !Utility::ToInt(bytes.substr(split + 1), number))
                return false;
            const wxString letter = Utility::UnescapeText(bytes.substr(0, split));
            // Only letters and digits are coded, each by a place of the quotation.
            if (letter.length() != 1 || !IsCoded(letter[0]) || number < 1 ||
                number > static_cast<int>(MaxStoredQuotationLength))
            {
                in.Refuse();
                return false;
            }
            // A repeated letter keeps its first number, and only a new one is counted as an entry.
            if (m_numbers.emplace(letter[0], number).second)
                Utility::KeepEntry(in, wxString());
        }
    }
    return false; // the input ended inside the object
}

} // namespace vellomy
