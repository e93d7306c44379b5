#pragma once
#include "document/Document.h"
#include "document/QuestionFactory.h"

#include <wx/window.h>

#include <memory>

namespace vellomy
{

/// Open's reading step: a new document read from a file behind the "Loading" progress window.
class DocumentLoader
{
public:
    /// The message of a file that opens but does not read as a document (caption "Error").
    static constexpr const char* InvalidFormatMessage = "Invalid file format";

    /// What the user is told when Load failed for `path`: the reason when the file cannot be
    /// opened (missing, not readable, a folder, no regular file), else InvalidFormatMessage.
    static wxString FailureMessage(const FilePath& path);

    /// Reads the file at `path` into a new document, with objects made by `factory`, showing the
    /// application-modal progress window "Loading" over `progressParent` while it reads. Answers
    /// the document, or null when the file is missing or unreadable; then nothing of it is left
    /// (objects made so far and their windows are destroyed). `why` receives the reason.
    static std::unique_ptr<Document> Load(const FilePath& path, const QuestionFactory& factory,
                                          wxWindow* progressParent, wxString* why = nullptr);
};

} // namespace vellomy
