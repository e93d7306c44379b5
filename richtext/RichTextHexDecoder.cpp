/*
 * Both encodings are reduced to single characters, and AddCharacter pairs their digit values into
 * bytes. A waiting high digit and a half-read UTF-8 character stay in members, so a call may end
 * in the middle of either. Take hands over the result and resets that state for the next picture.
 */
#include "richtext/RichTextHexDecoder.h"

#include <algorithm>
#include <array>

namespace vellomy
{

namespace
{

// The digit value of each character from 0 to 255, read as a (signed) byte.
const std::array<unsigned char, 256>& DigitValues()
{
    static const std::array<unsigned char, 256> values = []
    {
        std::array<unsigned char, 256> table{};
        for (int character = 0; character < 256; ++character)
        {
            const char c = static_cast<char>(character);
            const int value = (c >= 'A') ? (c - 'A' + 10) : (c - '0');
            // The remainder of a negative value is negative, so 16 is added before the second
            // modulo: '/' gives -1, then 15, while 'a' gives 42, then 10.
            table[static_cast<size_t>(character)] =
                static_cast<unsigned char>(((value % 16) + 16) % 16);
        }
        return table;
    }();
    return values;
}

} // namespace

void RichTextHexDecoder::AddLatin1(const char* text, size_t length)
{
    Reserve(length);
    for (size_t i = 0; i < length; ++i)
        AddCharacter(static_cast<unsigned char>(text[i]));
}

void RichTextHexDecoder::AddUtf8(const char* text, size_t length)
{
    // A character takes at least one byte, so the byte count is never too few digits.
    Reserve(length);
    for (size_t i = 0; i < length; ++i)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80 && m_continuationsLeft == 0)
        {
            AddCharacter(byte);
            continue;
        }
        if (m_continuationsLeft > 0 && (byte & 0xC0) == 0x80)
        {
            // C3 A9 leaves 3, then (3 << 6) | 0x29 = 0xE9, which still fits ISO-8859-1.
            m_partial = (m_partial << 6) | (byte & 0x3F);
            if (--m_continuationsLeft == 0)
                AddCharacter(m_partial);
            continue;
        }
        m_continuationsLeft = 0;
        if (byte < 0x80)
            AddCharacter(byte);
        else if ((byte & 0xE0) == 0xC0)
        {
            m_partial = byte & 0x1F;
            m_continuationsLeft = 1;
        }
        else
        {
            // Three and four bytes hold characters beyond ISO-8859-1 only, as does anything
            // that is no character at all.
            m_beyondLatin1 = true;
        }
    }
}

void RichTextHexDecoder::AddCharacter(unsigned long character)
{
    // Keeps the index within the table's 256 entries.
    if (character > 0xFF)
    {
        m_beyondLatin1 = true;
        return;
    }
    const int digit = DigitValues()[character];
    if (m_highDigit < 0)
    {
        m_highDigit = digit;
        return;
    }
    m_bytes.push_back(static_cast<unsigned char>(m_highDigit * 16 + digit));
    m_highDigit = -1;
}

void RichTextHexDecoder::Reserve(size_t digits)
{
    // At least doubled, so that many small pieces of text are not copied each time.
    const size_t needed = m_bytes.size() + digits / 2 + 1;
    // The extra byte covers a lone digit that completes a waiting one, where 1 / 2 is 0.
    if (needed > m_bytes.capacity())
        m_bytes.reserve(std::max(needed, 2 * m_bytes.capacity()));
}

std::vector<unsigned char> RichTextHexDecoder::Take()
{
    std::vector<unsigned char> bytes;
    if (!m_beyondLatin1)
        bytes.swap(m_bytes);
    Clear();
    return bytes;
}

void RichTextHexDecoder::Clear()
{
    // The swap gives the memory back, which clear() would keep as capacity.
    std::vector<unsigned char>().swap(m_bytes);
    m_highDigit = -1;
    m_beyondLatin1 = false;
    m_partial = 0;
    m_continuationsLeft = 0;
}

} // namespace vellomy
