#pragma once
#include "document/Puzzle.h"
#include "document/WordList.h"
#include "puzzles/CrosticWord.h"
#include "puzzles/WordClueTag.h"

#include <memory>
#include <set>
#include <vector>

namespace vellomy
{

class PuzzleMessenger;
class QuestionFactory;

/// A quotation puzzle: the quotation drawn as numbered boxes, every letter and digit coded by a
/// random number, and one row of boxes per listed word for the clue boxes.
class CrosticPuzzle : public Puzzle
{
public:
    using Rows = std::vector<std::unique_ptr<CrosticWord>>;

    /// The longest quotation the quotation page takes, in characters: far more than its words
    /// can spell. It is cut to it where it enters.
    static constexpr size_t MaxQuotationLength = 1000;
    /// The longest quotation a document holds, in characters: until Dec 15 the quotation page
    /// took all that its entry box held, and its documents opened again.
    static constexpr size_t MaxStoredQuotationLength = WordClueTag::MaxTypedLength;
    /// The tallest quotation a document holds, as built and as drawn (page units): the longest
    /// stored, a box for each character and the dark box after it, as tall as those versions
    /// wrote it. Such a quotation opens shrunk to its page.
    static constexpr int MaxStoredHeight =
        CrosticWord::HeightOf(MaxStoredQuotationLength + 1, CrosticWord::QuotationWidth);

    /// The empty puzzle that the document reader fills.
    CrosticPuzzle();
    /// A puzzle of the quotation (kept in capitals, cut to MaxQuotationLength) and the words;
    /// GenerateCrostic builds it.
    CrosticPuzzle(const wxString& quotation, const WordList& words);
    ~CrosticPuzzle() override;

    /// Builds a puzzle for the wizards: null, after telling the messenger why, when the
    /// quotation is blank or a letter or digit of it is in no word.
    static std::unique_ptr<CrosticPuzzle> Build(const wxString& quotation, const WordList& words,
                                                PuzzleMessenger& messenger);
    /// The message that lists the letters and digits no word supplies.
    static wxString UnusedLettersMessage(const std::set<wxUniChar>& letters);
    /// The caption of a failed build.
    static const char* const FailureCaption;

    /// Lets the document reader make quotation puzzles (kind 8).
    static void Register(QuestionFactory& factory);

    /// Draws new code numbers and builds the rows. False when a letter or digit of the
    /// quotation is in no word (see GetUnusedLetters) or the quotation is blank; the puzzle's
    /// size and quotation row then stay as they were.
    bool GenerateCrostic();
    /// Draws new numbers for the same quotation and words.
    void Regenerate() override;
    /// Keeps the factors; drawing scales by them.
    void Rescale(double xScale, double yScale) override;
    void Draw(wxDC& dc, double zoom, int x, int y, int pageX, int pageY) override;
    bool Save(TagWriter& out) override;
    bool Read(TagReader& in) override;

    WordList& GetWordsAndClues() { return m_words; }
    /// One row per listed word, in list order, for the clue boxes; empty for a puzzle read from a
    /// file. The rows live until the next build or the puzzle's end.
    const Rows& GetClues() const { return m_wordRows; }
    /// After a failed build: the letters and digits that no word supplies, ascending.
    const std::set<wxUniChar>& GetUnusedLetters() const { return m_unused; }
    const LetterNumbers& GetNumberLetters() const { return m_numbers; }
    const wxString& GetQuotation() const { return m_quotation; }
    const CrosticWord* GetQuotationRow() const { return m_quotationRow.get(); }
    double GetXScale() const { return m_xScale; }
    double GetYScale() const { return m_yScale; }

private:
    static constexpr int StartWidth = 600;
    static constexpr int StartHeight = 200;

    WordList m_words;
    LetterNumbers m_numbers;
    std::set<wxUniChar> m_unused;
    double m_xScale = 1.0;
    double m_yScale = 1.0;
    wxString m_quotation;
    std::unique_ptr<CrosticWord> m_quotationRow;
    Rows m_wordRows;

    wxDECLARE_CLASS(CrosticPuzzle);
};

} // namespace vellomy
