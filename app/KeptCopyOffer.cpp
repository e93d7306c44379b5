/*
 * Asks the user what to do with the copy kept from a save that was cut short, and carries out the
 * answer. One modal question leads either to setting the copy aside or to putting it back over the
 * file. When that fails, the reason it gave is shown, and the copy is asked whether it is still
 * kept before the message says that it stays. Separately, a refusal text is built for a save that
 * is blocked while other programs hold such copies.
 */
#include "app/KeptCopyOffer.h"

#include "filesafety/KeptCopy.h"

#include <wx/msgdlg.h>

#include <algorithm>

namespace vellomy
{

namespace
{
// The time_t cast picks the wxDateTime constructor that counts seconds since 1970. The division
// drops the fraction: 1999999999 ns gives second 1.
wxDateTime FromNs(long long ns)
{
    return wxDateTime(static_cast<time_t>(ns / 1000000000));
}

/// The question about the copy `copy` of the file `path` (both as the user reads them), offered
/// as `offer` says, made at `made`, the file last written at `written`.
wxString Question(KeptCopy::Offer offer, const wxString& path, const wxString& copy,
                  const wxDateTime& made, const wxDateTime& written)
{
    wxString what;
    // There is no default: an Offer value without a case here would leave `what` empty, and the
    // question would begin with the shared ending below.
    switch (offer)
    {
    case KeptCopy::Offer::Cut:
        what = wxString::Format("A save of \"%s\" was cut short, and the file may be incomplete.",
                                path);
        break;
    case KeptCopy::Offer::Damaged:
        what = wxString::Format("A save of \"%s\" was cut short, and then a crash of the system "
                                "damaged part of the file: it still opens, but parts of it may "
                                "be wrong.",
                                path);
        break;
    case KeptCopy::Offer::NoLongerOpens:
        what = wxString::Format("The file \"%s\" no longer opens: a save of it was cut short, "
                                "and part of the file was lost or changed since (a crash of the "
                                "system can do this).",
                                path);
        break;
    }
    // This ending starts with a space and says "it", so the sentence chosen above has to name the
    // file.
    return what + wxString::Format(
                      " A whole copy of it as it was before that save is kept as \"%s\" (the copy "
                      "was made on %s; the file was last written on %s).\n\nPut the copy back "
                      "over the file, or keep it aside where it is?",
                      copy, made.FormatISOCombined(' '), written.FormatISOCombined(' '));
}
} // namespace

void KeptCopyOffer::Offer(wxWindow* parent, const FilePath& path, KeptCopy& copy,
                          CopiesToRetire& retired, const FileLock::Observer& waiting)
{
    wxMessageDialog ask(parent,
                        Question(copy.OfferedAs(), path.InWords(), copy.Path(),
                                 FromNs(copy.Record().madeNs), FromNs(copy.FileWrittenNs())),
                        "Kept Copy", wxYES_NO | wxICON_WARNING | wxCENTRE);
    // Only the captions change: "Put Back" still answers wxID_YES and "Keep Aside" wxID_NO.
    ask.SetYesNoLabels("Put Back", "Keep Aside");
    wxString why;
    // Whatever is not an explicit "Put Back" takes the keep-aside path, so the file is not
    // replaced by default.
    if (ask.ShowModal() != wxID_YES)
    {
        if (copy.SetAside(why, DiskSteps(), &retired))
            return;
        const wxString failed = wxString::Format("The copy of \"%s\" could not be kept aside: %s.",
                                                 path.InWords(), why);
        // Only where it still stands to be offered does it stay, and the question come again.
        wxMessageBox(copy.IsStillKept()
                         ? failed + wxString::Format(" It stays as \"%s\", and the question comes "
                                                     "again when the file is next opened.",
                                                     copy.Path())
                         : failed,
                     "Error", wxOK | wxCENTRE | wxICON_ERROR, parent);
        return;
    }
    // `why` is still empty here, as the other branch has returned; a failing PutBack supplies the
    // reason for the message below.
    if (copy.PutBack(why, waiting, DiskSteps(), &retired))
        return;
    const wxString failed =
        wxString::Format("The copy could not be put back over \"%s\": %s.", path.InWords(), why);
    wxMessageBox(copy.IsStillKept() ? failed + wxString::Format(" It stays as \"%s\".", copy.Path())
                                    : failed,
                 "Error", wxOK | wxCENTRE | wxICON_ERROR, parent);
}

// One pass over `held` gathers the list of copies, the distinct program names in the order first
// seen, and whether a holder has no name. These then decide whom the user is told to close.
wxString KeptCopyOffer::StillHeldMessage(const FilePath& path,
                                         const std::vector<KeptCopyLook::Held>& held)
{
    wxString copies;
    std::vector<wxString> programs;
    bool unnamed = false;
    for (const KeptCopyLook::Held& copy : held)
    {
        const wxString by = copy.program.empty()
                                ? wxString("a program that the system does not name (a backup, "
                                           "sync or file-sharing program may hold a file so)")
                                : "the program " + copy.program;
        // `copies` is empty only for the first entry, so "; " comes between entries and not before
        // the first.
        copies +=
            wxString::Format("%s\"%s\", held by %s", copies.empty() ? "" : "; ", copy.copy, by);
        unnamed = unnamed || copy.program.empty();
        // A program holding two copies is listed with both but counted once, so the advice can
        // still name it.
        if (!copy.program.empty() &&
            std::find(programs.begin(), programs.end(), copy.program) == programs.end())
            programs.push_back(copy.program);
    }
    // Two copies held by X alone give "the program X"; one held by X and one by Y give "the
    // programs that hold them". As soon as one holder is unnamed, the general words stay, since
    // naming X alone would leave the other out. The test for an empty list also guards front().
    wxString close = unnamed || programs.empty() ? wxString("the program that holds it")
                                                 : "the program " + programs.front();
    if (!unnamed && programs.size() > 1)
        close = "the programs that hold them";
    return wxString::Format(
        "\"%s\" was not saved: another program holds a copy that Vellomy keeps of a worksheet "
        "whose save was cut short, and the copy may be the only whole one of this worksheet, "
        "which Vellomy shows you before the file is replaced.\n\n%s: %s.\n\nClose %s, then "
        "save again; or save this document under another name with File > Save As.",
        path.InWords(), held.size() == 1 ? "The copy" : "The copies", copies, close);
}

// Only informs: it returns once the box is closed, and saving again is left to the user.
void KeptCopyOffer::TellStillHeld(wxWindow* parent, const FilePath& path,
                                  const std::vector<KeptCopyLook::Held>& held)
{
    wxMessageBox(StillHeldMessage(path, held), "Kept Copy", wxOK | wxCENTRE | wxICON_WARNING,
                 parent);
}

} // namespace vellomy
