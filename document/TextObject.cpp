/*
 * Measures and releases the text held by a box's undo snapshots.
 */
#include "document/TextObject.h"

#include <algorithm>

namespace vellomy
{

wxIMPLEMENT_ABSTRACT_CLASS(TextObject, Question);

TextObject::TextObject() = default;

TextObject::~TextObject() = default;

bool TextObject::IsTextObject() const
{
    return true;
}

size_t TextObject::GetSnapshotBytes() const
{
    // Only snapshots next to each other share their contents: unchanged text is not copied.
    size_t bytes = 0;
    const std::string* previous = nullptr;
    for (const TextState& snapshot : m_textHistory)
    {
        const std::string* xml = snapshot.xml.get();
        if (xml && xml != previous)
            bytes += xml->size();
        // Contents A, A, B, A count as A + B + A, since each is compared only with its neighbour.
        previous = xml;
    }
    return bytes;
}

void TextObject::ForgetSnapshotsBefore(int index)
{
    // A negative index releases nothing and one past the end releases all. Entries stay in the
    // list, so later indexes keep their meaning.
    const size_t end = std::min(m_textHistory.size(), static_cast<size_t>(std::max(0, index)));
    for (size_t i = 0; i < end; ++i)
        m_textHistory[i].xml.reset();
}

} // namespace vellomy
