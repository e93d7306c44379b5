#pragma once
// The hexadecimal text of a stored picture, turned into its bytes as the text arrives, so that a
// picture never waits in memory as text.
#include <cstddef>
#include <vector>

namespace vellomy
{

/// Hexadecimal digits to bytes, two digits to a byte; an odd last digit is left out. Any
/// character counts as a digit, as the stored format always read it: from "A" on as a letter
/// digit, below it as a decimal one, modulo 16 (so lower-case digits work too).
class RichTextHexDecoder
{
public:
    /// Characters given as ISO-8859-1 bytes.
    void AddLatin1(const char* text, size_t length);
    /// Characters given as UTF-8, which may be cut anywhere between calls. A character beyond
    /// ISO-8859-1 makes the text one without bytes (see Take).
    void AddUtf8(const char* text, size_t length);
    /// Room for the bytes of this many more digits (and more when it must grow).
    void Reserve(size_t digits);

    /// The bytes so far, none when a character was beyond ISO-8859-1; starts anew.
    std::vector<unsigned char> Take();
    /// Starts anew.
    void Clear();

private:
    void AddCharacter(unsigned long character);

    std::vector<unsigned char> m_bytes;
    int m_highDigit = -1;        // the first digit of a byte, while its second is awaited
    bool m_beyondLatin1 = false; // a character had no ISO-8859-1 byte
    unsigned long m_partial = 0; // the bits of a UTF-8 character cut between calls
    int m_continuationsLeft = 0; // its bytes still to come
};

} // namespace vellomy
