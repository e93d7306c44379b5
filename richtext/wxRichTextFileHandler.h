#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include <string>
#include <string_view>

class wxInputStream;
class wxOutputStream;

namespace vellomy
{

class wxRichTextBuffer;

/// One format in which buffers are read and written, known by name, file extension and type
/// number (1 plain text, 2 rich-text XML). The buffer keeps the handlers in one shared list.
class wxRichTextFileHandler : public wxObject
{
    wxDECLARE_ABSTRACT_CLASS(wxRichTextFileHandler);

public:
    wxRichTextFileHandler(const wxString& name = wxString(), const wxString& ext = wxString(),
                          int type = 0);

    /// Reads the named file into the buffer; false when it cannot be opened.
    bool LoadFile(wxRichTextBuffer* buffer, const wxString& filename);
    /// Writes the buffer to the named file through a temporary file beside it, which replaces
    /// the file only when every write succeeded.
    bool SaveFile(const wxRichTextBuffer* buffer, const wxString& filename);

    /// True when the file name's extension, in lower case, is this handler's extension.
    virtual bool CanHandle(const wxString& filename) const;
    virtual bool CanSave() const { return false; }
    virtual bool CanLoad() const { return false; }
    virtual bool IsVisible() const { return m_visible; }
    virtual void SetVisible(bool visible) { m_visible = visible; }

    /// Replaces the buffer's content with what the stream holds.
    virtual bool DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) = 0;
    /// Writes the whole buffer; false when the stream is not usable or a write failed.
    virtual bool DoSaveFile(const wxRichTextBuffer* buffer, wxOutputStream& stream) = 0;
    /// DoLoadFile on bytes in memory.
    virtual bool DoLoadBytes(wxRichTextBuffer* buffer, std::string_view bytes);
    /// DoSaveFile into bytes in memory, which it replaces.
    virtual bool DoSaveBytes(const wxRichTextBuffer* buffer, std::string& bytes);

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetExtension() const { return m_extension; }
    void SetExtension(const wxString& ext) { m_extension = ext; }
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    int GetFlags() const { return m_flags; }
    void SetFlags(int flags) { m_flags = flags; }
    const wxString& GetEncoding() const { return m_encoding; }
    void SetEncoding(const wxString& encoding) { m_encoding = encoding; }

    /// Writes through a temporary file beside the target, renamed over it only when the
    /// handler and every write succeeded; otherwise the target is left as it was.
    static bool SaveThroughTemporaryFile(wxRichTextFileHandler& handler,
                                         const wxRichTextBuffer* buffer, const wxString& filename);

protected:
    /// Every byte left in the stream.
    static std::string ReadAll(wxInputStream& stream);

private:
    wxString m_name;
    wxString m_encoding;
    wxString m_extension;
    int m_type = 0;
    int m_flags = 0;
    bool m_visible = true;
};

} // namespace vellomy
