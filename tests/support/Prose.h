#pragma once
// Ordinary prose of any length, for text boxes that hold long paragraphs.
#include <wx/string.h>

#include <cstddef>

namespace vellomy::test
{

/// `length` characters of sentences with spaces and punctuation, as a writer's paragraph has.
inline wxString Sentences(size_t length)
{
    const wxString sentence = "The quick brown fox jumps over the lazy dog; pack my box with five "
                              "dozen liquor jugs. ";
    wxString text;
    while (text.length() < length)
        text += sentence;
    return text.Left(length);
}

} // namespace vellomy::test
