#include "wordsearch/WordSearchDesignFile.h"

#include "document/TagWriter.h"

#include <wx/ffile.h>

#include <algorithm>
#include <cstdint>

namespace vellomy
{

std::string WordSearchDesignFile::Encode(const std::vector<bool>& boxes)
{
    std::string bytes(4 * Boxes, '\0');
    for (size_t k = 0; k < boxes.size() && k < Boxes; ++k)
        bytes[4 * k] = boxes[k] ? 1 : 0;
    return bytes;
}

void WordSearchDesignFile::Decode(const std::string& bytes, std::vector<bool>& boxes)
{
    if (boxes.size() < Boxes)
        boxes.resize(Boxes, false);
    const size_t values = std::min<size_t>(bytes.size() / 4, Boxes);
    for (size_t k = 0; k < values; ++k)
    {
        uint32_t value = 0;
        for (int b = 3; b >= 0; --b)
            value = (value << 8) | static_cast<unsigned char>(bytes[4 * k + b]);
        boxes[k] = value != 0;
    }
}

bool WordSearchDesignFile::Save(const wxString& path, const std::vector<bool>& boxes, wxString& why)
{
    // As a document is saved, so that a failed write leaves an existing design as it was.
    return TagWriter::WriteFile(path, Encode(boxes), why);
}

bool WordSearchDesignFile::Load(const wxString& path, std::vector<bool>& boxes)
{
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    // Values past the 900th are ignored, so no more is read.
    std::string bytes(4 * Boxes, '\0');
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    if (file.Error())
        return false;
    Decode(bytes, boxes);
    return true;
}

} // namespace vellomy
