#pragma once
// Reads a document file into an empty document. It opens no windows: it answers success or
// failure (with a short reason for logs and tests); the caller shows the user's message.
#include "document/DocumentBase.h"
#include "document/PixelBudget.h"
#include "document/QuestionFactory.h"
#include "document/TagReader.h"

#include <functional>
#include <memory>
#include <vector>

namespace vellomy
{

/// The reading loop of document files: header tags in any order, one object per <q> block made
/// by the factory from its <type>; pages and objects reach the document only when all was read.
/// While it reads, it is the pictures' and text boxes' ledger: together they may hold one
/// document's budget and what the file's own bytes hold (PixelBudget::ReadAllowance).
class DocumentReader : private PixelLedger
{
public:
    /// Receives how far the reading is, 0 to 100.
    using Progress = std::function<void(int percent)>;

    /// The factory must outlive the reader.
    explicit DocumentReader(const QuestionFactory& factory);

    void SetProgress(Progress progress) { m_progress = std::move(progress); }
    /// The budget of the document read (PixelBudget::ReadAllowance); a file asking for more is
    /// refused.
    void SetPixelBudget(long long pixels) { m_pixelBudget = pixels; }

    /// Reads the file at `path` into `document` (new and empty: no pages, no objects). On failure
    /// nothing was added to the document and the objects made so far are destroyed. `waiting` is
    /// called while another window or program writing the file holds it.
    bool Read(const FilePath& path, DocumentBase& document, const FileLock::Observer& waiting = {});
    bool Read(TagReader& in, DocumentBase& document);

    /// Why the last read failed (not shown to users).
    const wxString& GetError() const { return m_error; }

private:
    class ObjectCount;

    bool Fail(const wxString& why);
    void Report(int percent);
    /// Passes over the objects of the input from where it stands, making none, and answers why
    /// a document cannot hold them all; empty when it can or the objects cannot be told apart.
    wxString WhyTooMany(TagReader& in) const;
    /// Reads one object block after its "q" into `objects`, counted in `count`; false (with the
    /// reason) when it cannot be read or a document cannot hold it beside those before it.
    bool ReadObject(TagReader& in, std::vector<std::unique_ptr<Question>>& objects,
                    ObjectCount& count);
    long long AllowanceFor(const Question* picture) const override;

    const QuestionFactory& m_factory;
    Progress m_progress;
    wxString m_error;
    long long m_pixelBudget = PixelBudget::DocumentPixels;
    long long m_allowance = PixelBudget::DocumentPixels; // of the file being read
    long long m_picturePixels = 0; // held by the pictures and boxes read so far
};

} // namespace vellomy
