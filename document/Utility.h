#pragma once
// The shared tag reading of document files and the conversions of tag values.
#include "document/TagReader.h"

#include <wx/colour.h>
#include <wx/string.h>

#include <string>
#include <string_view>

namespace vellomy
{

/// Reading and converting the values of document files; a class without instances.
class Utility
{
public:
    Utility() = delete;

    // The longest value of each kind that the reader takes, near the longest the writer makes:
    // a longer one refuses the input (TagReader::Refuse) as soon as the bound is passed.
    /// A tag name.
    static constexpr size_t MaxNameBytes = 64;
    /// A number.
    static constexpr size_t MaxNumberBytes = 32;
    /// A colour: "rgb(255, 255, 255)" or a colour's name.
    static constexpr size_t MaxColourBytes = 64;
    /// A line: a title, a word, a letter, a font's description.
    static constexpr size_t MaxLineBytes = 4096;
    /// The most bytes that escaping (EscapeText) makes of one character: "&amp;".
    static constexpr size_t MaxEscapedCharBytes = 5;

    /// The raw bytes of the tag just opened: every byte up to the next "<", which is consumed and
    /// not returned, or up to the end of the input. Beyond `maxBytes` bytes the input is refused
    /// and the bytes read so far are answered.
    static std::string GetTagBytes(TagReader& in, size_t maxBytes);
    /// Counts an entry just added to a list the document keeps (a word and its clue, a placed
    /// word), holding the texts, against what a document keeps (TagReader::Keep).
    static void KeepEntry(TagReader& in, const wxString& first, const wxString& second = {});

    /// The value of the tag just opened, as text (DecodeText of GetTagBytes).
    static wxString GetTagData(TagReader& in, size_t maxBytes);

    /// Reads the next tag name: skips to the next "<", then collects bytes up to ">" (consumed,
    /// not part of the name). Answers false when the input ended before a complete name; `name`
    /// then holds what was read. A closing tag's name starts with "/". A name longer than
    /// MaxNameBytes refuses the input.
    static bool NextTag(TagReader& in, std::string& name);

    /// Reads the value of the tag just opened as a number into `value`; answers false, and leaves
    /// `value` unchanged, when it does not convert (ToInt) or passes MaxNumberBytes (the input
    /// is then refused).
    static bool GetTagInt(TagReader& in, int& value);
    /// GetTagInt for a bounded value: a number outside [low, high] is refused like one that does
    /// not convert (false, `value` unchanged).
    static bool GetTagInt(TagReader& in, int& value, int low, int high);
    /// Whether `size`, a length in characters or the count of a list's entries, is within the
    /// most the program itself makes; beyond it the input is refused (TagReader::Refuse).
    static bool Within(TagReader& in, size_t size, size_t most);
    /// The free text (EscapeText) of the tag just opened, of at most `maxCharacters`
    /// characters; a longer one refuses the input (Within) and answers what was read.
    static wxString GetTagText(TagReader& in, size_t maxCharacters);

    /// Decimal conversion of a whole value: optional leading white space, an optional sign, digits
    /// and nothing after them, within the 32-bit range. Answers false, leaving `value`, otherwise.
    static bool ToInt(const std::string& text, int& value);

    /// Whether the bytes are valid UTF-8 (no overlong forms, surrogates or code points beyond
    /// Unicode).
    static bool IsUtf8(const std::string& bytes);
    /// Whether the `size` bytes at `data` are valid UTF-8 (IsUtf8).
    static bool IsUtf8(const char* data, size_t size);
    /// The `size` bytes at `data` read as UTF-8 into `text` in one pass; false, with `text`
    /// unfinished, when they are not valid UTF-8 (IsUtf8).
    static bool DecodeUtf8(const char* data, size_t size, wxString& text);
    /// Text from value bytes: UTF-8 when the bytes are valid UTF-8, else Windows-1252.
    static wxString DecodeText(std::string_view bytes);
    /// Text as value bytes (UTF-8).
    static std::string EncodeText(const wxString& text);

    /// Free text as value bytes that read back unchanged: UTF-8 with "&" and "<" written as "&amp;"
    /// and "&lt;", so a value never contains the "<" that ends it.
    static std::string EscapeText(const wxString& text);
    /// The reverse of EscapeText; other bytes, also a lone "&", are taken as they are.
    static wxString UnescapeText(std::string_view bytes);

    /// A colour as stored: its lower-case colour-database name, else "rgb(r, g, b)".
    static std::string ColourToString(const wxColour& colour);
    /// Parses a stored colour into `colour`; answers false and leaves `colour` when it does not
    /// parse.
    static bool ColourFromString(const std::string& text, wxColour& colour);

    /// Rounded half up: the floor, or the ceiling when the fraction is at least 0.5 (-2.5 gives
    /// -2).
    static int Round(double value);
};

} // namespace vellomy
