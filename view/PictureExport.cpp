/*
 * Turns one page object into an encoded picture file, from the file dialog to the disk. Run asks
 * for a name, SaveChosen completes it, and SaveAndReport hands a write callback to
 * SaveOverQuestion, which can call it again after the user agrees to replace a file. Each call
 * goes through Save, which picks the format, draws, encodes in memory and writes. No state is kept
 * between calls; the outcome travels back in the return value, the error text and the conflict.
 */
#include "view/PictureExport.h"

#include "document/Question.h"
#include "document/TagWriter.h"
#include "filesafety/SaveError.h"
#include "picturebytes/PictureHandlers.h"
#include "view/ChosenFile.h"
#include "view/SaveOverQuestion.h"
#include "view/SavePath.h"

#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/stdpaths.h>

namespace vellomy
{

namespace
{

// Each type's extension, added to a name typed without one.
const char* const kTypeExtensions[] = {"png", "jpg", "bmp"};

} // namespace

wxString PictureExport::FileTypes()
{
    // The order must match kTypeExtensions, because the dialog's filter index picks the extension
    // from that array.
    return "PNG (Portable Network Graphics)|*.png|JPEG (Joint Photographic Experts "
           "Group)|*.JPEG;*.jpg;*.jpeg;*.JPG |BMP (Bitmap)|*.bmp";
}

wxBitmapType PictureExport::FormatForPath(const FilePath& path)
{
    if (path.HasExtension("png"))
        return wxBITMAP_TYPE_PNG;
    if (path.HasExtension("jpg") || path.HasExtension("jpeg"))
        return wxBITMAP_TYPE_JPEG;
    if (path.HasExtension("bmp"))
        return wxBITMAP_TYPE_BMP;
    return wxBITMAP_TYPE_INVALID;
}

FilePath PictureExport::WithTypeExtension(const FilePath& path, int typeIndex)
{
    if (typeIndex < 0 || typeIndex >= static_cast<int>(WXSIZEOF(kTypeExtensions)))
        return path;
    return SavePath::WithMissingExtension(path, kTypeExtensions[typeIndex]);
}

wxImage PictureExport::Render(Question& question)
{
    const int width = question.GetWidth() + 10;
    const int height = question.GetHeight() + 10;
    // A width of -10 gives 0 here; without this check bitmap creation would be asked for an empty
    // size.
    if (width <= 0 || height <= 0)
        return wxImage();
    wxBitmap bitmap;
    {
        wxLogNull quiet; // a picture too large to make is reported by the caller
        if (!bitmap.Create(width, height) || !bitmap.IsOk())
            return wxImage();
    }
    {
        // This block ends before the conversion below so that the device context has let go of the
        // bitmap when its pixels are read.
        wxMemoryDC dc(bitmap);
        dc.SetBrush(*wxWHITE_BRUSH);
        // Without an outline pen the white fill reaches the picture's edges; the black pen is set
        // afterwards for the object's own drawing.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(0, 0, width, height);
        dc.SetPen(*wxBLACK_PEN);
        question.Draw(dc, 1.0, 0, 0, 0, 0);
    }
    return bitmap.ConvertToImage();
}

bool PictureExport::Save(Question& question, const FilePath& path, const ExpectedFile& expected,
                         wxString& error, FileStamp::Change& conflict)
{
    const wxBitmapType type = FormatForPath(path);
    if (type == wxBITMAP_TYPE_INVALID)
    {
        error = wxString::Format("The picture was not saved: \"%s\" does not end in .png, "
                                 ".jpg, .jpeg or .bmp.",
                                 path.NameInWords());
        return false;
    }
    const wxImage image = Render(question);
    if (!image.IsOk())
    {
        error = "The picture was not saved: it is too large to be made.";
        return false;
    }
    // The loop's type hides the outer one only inside the loop; SaveFile below still gets the
    // format chosen from the path.
    for (wxBitmapType type : {wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_BMP})
        EnsurePictureHandler(type);
    // Made in memory and written as a document is: an existing file stays whole until the new
    // one is complete, and a failure names its cause.
    wxMemoryOutputStream encoded;
    bool made = false;
    {
        wxLogNull quiet; // the message box below says it once
        made = image.SaveFile(encoded, type);
    }
    // Stays empty when encoding fails, as only WriteFile can fill it in.
    wxString why;
    if (made)
    {
        // Encoded pictures can contain zero bytes, so the string is first sized to the stream's
        // length and then filled by count.
        std::string bytes(encoded.GetLength(), '\0');
        encoded.CopyTo(bytes.data(), bytes.size());
        if (TagWriter::WriteFile(path, expected, bytes, why, conflict))
            return true;
    }
    error = SaveError::Message(
        wxString::Format("The picture could not be written to \"%s\"", path.InWords()), why,
        "save it again in another folder");
    return false;
}

bool PictureExport::SaveAndReport(Question& question, const SaveChoice& choice, wxWindow* parent)
{
    const auto write = [&](const ExpectedFile& expected, FileStamp::Change& conflict)
    {
        wxString error;
        if (Save(question, choice.Path(), expected, error, conflict))
            return true;
        // With a conflict no message is shown here: the caller of this callback can ask about the
        // changed file and try again with a new expectation.
        if (conflict == FileStamp::Change::None)
            wxMessageBox(error, "Error", wxOK | wxCENTRE | wxICON_ERROR, parent);
        return false;
    };
    return SaveOverQuestion::SinceChosenIn(Title, "the picture can then be saved under another "
                                                  "name")
        .Save(parent, choice, write);
}

wxString PictureExport::DefaultFolder()
{
    return wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Pictures);
}

void PictureExport::Run(wxWindow* parent, Question& question)
{
    wxFileDialog dialog(parent, Title, DefaultFolder(), wxEmptyString, FileTypes(),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    dialog.Centre(wxBOTH);
    if (const SaveChoice typed = ChosenFile::AskToSave(dialog); !typed.empty())
        SaveChosen(parent, question, typed, dialog.GetFilterIndex());
}

bool PictureExport::SaveChosen(wxWindow* parent, Question& question, const SaveChoice& typed,
                               int typeIndex)
{
    // Type 1 turns "puzzle" into "puzzle.jpg" here, and an empty choice then stops the save before
    // anything is drawn.
    const SaveChoice choice =
        SavePath::Replacing(parent, typed, WithTypeExtension(typed.Path(), typeIndex), Title);
    if (choice.empty())
        return false;
    return SaveAndReport(question, choice, parent);
}

} // namespace vellomy
