#pragma once
// The open document: file writer, layout, window title and answers on top of DocumentBase.
#include "document/CrosswordClue.h"
#include "document/DocumentBase.h"
#include "document/TagWriter.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

struct AspellSpeller;

namespace vellomy
{

class TextObject;

/// The document the main window opens, edits, lays out and saves.
class Document : public DocumentBase
{
public:
    /// The program's name and version that start every window title.
    static const wxString ProductTitle;

    Document();
    Document(const wxString& name, int version);
    ~Document() override;

    /// What a save tells besides whether it succeeded.
    struct SaveReport
    {
        /// Why it failed, in the user's words; empty when no reason is known.
        wxString why;
        /// How the file differed from what the save expected, when that stopped it: nothing was
        /// written.
        FileStamp::Change conflict = FileStamp::Change::None;
        /// The file as the save left it, once the new contents took its place.
        std::optional<FileStamp> written;
        /// The file as a failed save left it where it changed it (FileReplacement::LeftAs).
        std::optional<FileStamp> leftAs;
        /// The kept copies that a save that is done is done with: retired as the report goes,
        /// unless the window takes them to retire while it goes on.
        CopiesToRetire retired;
    };

    /// Writes the document to `path`, over whatever stands there now, so that the file changes
    /// only when every write succeeded (TagWriter). On success marks the document saved; on
    /// failure it stays unsaved, the old file is unchanged, and the answer is false. For a file
    /// no user chose in a dialog: a chosen one is saved only over what the user agreed to.
    bool Save(const FilePath& path) override;
    /// Save over the file at `path` only while it is as `expected`, telling why it failed and
    /// what it wrote in `report`. `waiting` is called while another window or program saving
    /// the file holds it; `steps` is asked before each step that changes the disk.
    bool Save(const FilePath& path, const ExpectedFile& expected, SaveReport& report,
              const FileLock::Observer& waiting = {}, const DiskSteps& steps = DiskSteps());
    /// Stores the flag and sets the parent frame's title (GetWindowTitle).
    void SetIsSaved(bool saved) override;
    void ShowAnswers(bool show) override;
    /// Creates page 1 when there is none, then rebuilds every page's cells in stacking order.
    void SetLayout() override;

    /// Writes the whole file (header, one block per object in stacking order, closing tag);
    /// answers false when an object or the output failed.
    bool WriteTo(TagWriter& out) const;

    /// The window title for the document's name and saved state.
    wxString GetWindowTitle() const;

    /// The first text box, in stacking order, being edited; null when none.
    Question* GetActiveLabel() const;
    /// Every object of the kind, in stacking order.
    std::vector<Question*> GetQuestionByType(QuestionType kind) const;

    /// Makes a new, empty text box of a size (page units) beside the existing ones.
    using TextBoxMaker = std::function<std::unique_ptr<TextObject>(const wxSize& size)>;

    /// Adds a crossword with its clue lists: the bold headings "Across" and "Down", then one line
    /// per listed clue ("number. clue") in the given order into the Across or the Down box. A box
    /// that would pass the bottom margin continues in a new box from `makeBox` at the top margin
    /// of the next page (Down boxes beside the Across ones), pages being added as needed. Adds the
    /// puzzle, the Across boxes and the Down boxes, in this order. False, with no object added,
    /// when the document cannot hold them all; `why` (when given) then says what to tell the user.
    bool AddCrossword(std::unique_ptr<Question> puzzle, std::unique_ptr<TextObject> across,
                      std::unique_ptr<TextObject> down, const std::vector<CrosswordClue>& clues,
                      const TextBoxMaker& makeBox, Refusal* why = nullptr);

    /// Checks every text box in stacking order with one speller, sharing the Ignore All and
    /// Replace All answers; false as soon as a box's check was stopped by the user, or without a
    /// speller.
    bool CheckSpelling(AspellSpeller* speller);

private:
    wxDECLARE_ABSTRACT_CLASS(Document);
};

} // namespace vellomy
