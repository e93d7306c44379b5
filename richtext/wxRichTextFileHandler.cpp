/*
 * Provides the loading and saving steps that do not depend on a format. Named files and bytes in
 * memory are wrapped in wxWidgets streams and handed to the handler's own DoLoadFile or
 * DoSaveFile, so a format has to supply just those two. Saving to a file goes through a temporary
 * one that is committed last.
 */
#include "richtext/wxRichTextFileHandler.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

namespace vellomy
{

wxIMPLEMENT_ABSTRACT_CLASS(wxRichTextFileHandler, wxObject);

wxRichTextFileHandler::wxRichTextFileHandler(const wxString& name, const wxString& ext, int type)
    : m_name(name), m_extension(ext), m_type(type)
{
}

bool wxRichTextFileHandler::CanHandle(const wxString& filename) const
{
    wxString ext;
    wxFileName::SplitPath(filename, nullptr, nullptr, &ext);
    // Only the file's side is lowered: "Notes.XML" matches "xml", but an m_extension holding
    // capitals would match nothing.
    return ext.Lower() == m_extension;
}

std::string wxRichTextFileHandler::ReadAll(wxInputStream& stream)
{
    std::string bytes;
    char chunk[16384];
    while (true)
    {
        stream.Read(chunk, sizeof(chunk));
        // A read may deliver less than a full chunk, so only a count of zero ends the loop.
        const size_t count = stream.LastRead();
        if (count == 0)
            break;
        bytes.append(chunk, count);
    }
    return bytes;
}

bool wxRichTextFileHandler::DoLoadBytes(wxRichTextBuffer* buffer, std::string_view bytes)
{
    // The stream reads the caller's bytes in place, so they must stay valid until DoLoadFile
    // returns.
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    return DoLoadFile(buffer, stream);
}

bool wxRichTextFileHandler::DoSaveBytes(const wxRichTextBuffer* buffer, std::string& bytes)
{
    wxMemoryOutputStream stream;
    // A failed save returns before bytes is touched, so the caller keeps the old content.
    if (!DoSaveFile(buffer, stream))
        return false;
    bytes.resize(static_cast<size_t>(stream.GetLength()));
    stream.CopyTo(bytes.data(), bytes.size());
    return true;
}

bool wxRichTextFileHandler::LoadFile(wxRichTextBuffer* buffer, const wxString& filename)
{
    wxLogNull quiet; // a file that cannot be opened is reported by the result
    wxFileInputStream stream(filename);
    return stream.IsOk() && DoLoadFile(buffer, stream);
}

bool wxRichTextFileHandler::SaveFile(const wxRichTextBuffer* buffer, const wxString& filename)
{
    return SaveThroughTemporaryFile(*this, buffer, filename);
}

bool wxRichTextFileHandler::SaveThroughTemporaryFile(wxRichTextFileHandler& handler,
                                                     const wxRichTextBuffer* buffer,
                                                     const wxString& filename)
{
    wxLogNull quiet; // failures are reported by the result, not by the toolkit
    wxTempFileOutputStream stream(filename);
    if (!stream.IsOk())
        return false;
    // Commit comes last, as it replaces the target; any earlier failure leads to Discard.
    if (handler.DoSaveFile(buffer, stream) && stream.IsOk() && stream.Commit())
        return true;
    stream.Discard();
    return false;
}

} // namespace vellomy
