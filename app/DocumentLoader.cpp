#include "app/DocumentLoader.h"

#include "app/KeptCopyOffer.h"
#include "app/PuzzlePlacement.h"
#include "document/DocumentReader.h"
#include "filesafety/FileToRead.h"
#include "filesafety/KeptCopy.h"

#include <wx/progdlg.h>

#include <algorithm>

namespace vellomy
{

wxString DocumentLoader::FailureMessage(const FilePath& path)
{
    // A file that cannot be opened is not a damaged one: the user is told which it is.
    const wxString reason = FileToRead::WhyNotReadable(path);
    if (!reason.empty())
        return FileToRead::CannotOpenMessage(path, reason);
    // A damaged worksheet whose whole copy was kept aside, or stands unasked, is not lost.
    const std::vector<wxString> kept = KeptCopy::KeptFor(path);
    if (kept.empty())
        return InvalidFormatMessage;
    return wxString(InvalidFormatMessage) +
           wxString::Format("\n\nA whole copy of this file as it was before a save of it was cut "
                            "short is kept as \"%s\".",
                            kept.front());
}

KeptCopy::ReadsAsWorksheet DocumentLoader::WorksheetCheck(const QuestionFactory& factory)
{
    return [&factory](int fd)
    {
        const std::unique_ptr<TagReader> in = TagReader::OfOpenFile(fd);
        Document document;
        DocumentReader reader(factory);
        return in && reader.Read(*in, document);
    };
}

bool DocumentLoader::OfferAndHold(wxWindow* parent, const FilePath& path,
                                  const QuestionFactory& factory, const FileLock::Observer& waiting,
                                  HeldFile& held, wxString& why, KeptCopyLook::Reach reach)
{
    if (!Hold(path, waiting, held, why))
        return false;
    // While the file is held, no save of another window or program writes it: a kept copy
    // found now was left by a save that did not finish, also one killed while this open waited.
    // The question is about what this look found.
    KeptCopyLook::AtOpenFound found =
        KeptCopyLook::AtOpen(path, WorksheetCheck(factory), DiskSteps(), reach);
    held.heldCopies = std::move(found.held);
    held.retired.Add(std::move(found.retired));
    held.later = std::move(found.later);
    if (!found.offered)
        return true;
    // Put Back writes the file: it is let go meanwhile.
    held.file.Close();
    KeptCopyOffer::Offer(parent, path, *found.offered, held.retired, waiting);
    return Hold(path, waiting, held, why);
}

bool DocumentLoader::LookAgain(wxWindow* parent, const FilePath& path,
                               const QuestionFactory& factory, const FileLock::Observer& waiting,
                               std::vector<KeptCopyLook::Held>& held, CopiesToRetire& retired)
{
    HeldFile again;
    wxString why;
    const bool looked =
        OfferAndHold(parent, path, factory, waiting, again, why, KeptCopyLook::Reach::Everything);
    if (looked)
        held = std::move(again.heldCopies);
    retired.Add(std::move(again.retired));
    return looked;
}

bool DocumentLoader::Hold(const FilePath& path, const FileLock::Observer& waiting, HeldFile& held,
                          wxString& why)
{
    held.file.Close();
    if (!FileToRead::Open(path, held.file, &why, waiting))
        return false;
    held.stamp = FileStamp::OfOpen(held.file.fd());
    return true;
}

std::unique_ptr<Document> DocumentLoader::Load(const FilePath& path, const QuestionFactory& factory,
                                               wxWindow* progressParent, wxString* why,
                                               const FileLock::Observer& waiting)
{
    if (!path.FileExists())
    {
        if (why)
            *why = "the file does not exist";
        return nullptr;
    }

    wxProgressDialog progress("Loading", "Reading file...", 100, progressParent,
                              wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    progress.Hide();
    progress.SetSize(400, 160);
    progress.CentreOnScreen(wxBOTH);
    progress.Show();

    auto document = std::make_unique<Document>();
    DocumentReader reader(factory);
    int shown = 0;
    reader.SetProgress(
        [&progress, &shown](int percent)
        {
            // The progress window asserts on values past its maximum; the reader stays within
            // 0 to 100, and going back is never shown.
            percent = std::clamp(percent, shown, 100);
            if (percent == shown && percent != 0)
                return;
            shown = percent;
            progress.Update(percent);
        });
    const bool read = reader.Read(path, *document, waiting);
    if (why)
        *why = reader.GetError();
    if (!read)
        return nullptr;
    PuzzlePlacement::FitQuotationsStoredTaller(*document);
    return document;
}

} // namespace vellomy
