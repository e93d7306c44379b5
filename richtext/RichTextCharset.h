// Characters as the bytes of stored rich text: the Windows-1252 bytes behind the XML's symbol
// values, and the encodings of plain-text files.
#pragma once

#include <wx/string.h>

#include <string>

namespace vellomy
{

/// Conversions between the buffer's characters and stored bytes; a class without instances.
class RichTextCharset
{
public:
    RichTextCharset() = delete;

    /// The Windows-1252 byte (128 to 255) of a character at or above 128, or -1 when the
    /// character has none (the five unassigned bytes stand for no character).
    static int ToWindows1252(wxUniChar::value_type ch);
    /// The character of a byte read as Windows-1252; an unassigned byte gives the character of
    /// the same number, as Windows itself reads it.
    static wxUniChar::value_type FromWindows1252(unsigned char byte);

    /// Text from file bytes: UTF-8 when the bytes are valid UTF-8, else Windows-1252.
    static wxString DecodeBytes(const std::string& bytes);
    /// Text as file bytes (UTF-8).
    static std::string EncodeBytes(const wxString& text);
    /// Appends `length` characters as UTF-8 to `bytes`; a value that is no character (a
    /// surrogate, beyond Unicode) is written as the replacement character, which every reader of
    /// UTF-8 takes.
    static void AppendUtf8(std::string& bytes, const wxChar* text, size_t length);
};

} // namespace vellomy
