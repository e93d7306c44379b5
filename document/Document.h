#pragma once
// The open document: file writer, layout, window title and answers on top of DocumentBase.
#include "document/DocumentBase.h"
#include "document/TagWriter.h"

#include <vector>

namespace vellomy
{

/// The document the main window opens, edits, lays out and saves.
class Document : public DocumentBase
{
public:
    /// The program's name and version that start every window title.
    static const wxString ProductTitle;

    Document();
    Document(const wxString& name, int version);
    ~Document() override;

    /// Writes the document to `path` through a temporary file that replaces the file only when
    /// every write succeeded. On success marks the document saved; on failure it stays unsaved,
    /// the old file is unchanged, and the answer is false.
    bool Save(const wxString& path) override;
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

private:
    wxDECLARE_ABSTRACT_CLASS(Document);
};

} // namespace vellomy
