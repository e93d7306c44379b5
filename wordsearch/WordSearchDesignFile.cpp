/*
 * Turns the 900 flags of a shape into 3600 bytes, four to a flag, and back, and moves those bytes
 * to and from disk. Saving encodes the whole shape first; loading gathers the bytes in a buffer
 * and decodes them only after the last read has succeeded, so a failure on the way changes no box.
 */
#include "wordsearch/WordSearchDesignFile.h"

#include "document/TagWriter.h"
#include "filesafety/FileToRead.h"

#include <wx/log.h>

#include <algorithm>
#include <cstdint>

namespace vellomy
{

std::string WordSearchDesignFile::Encode(const std::vector<bool>& boxes)
{
    // The zero bytes already stand for the three upper bytes of each value and for boxes a short
    // vector lacks.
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
        // From the highest byte down: bytes 1, 2, 0, 0 give 2 * 256 + 1 = 513.
        for (int b = 3; b >= 0; --b)
            value = (value << 8) | static_cast<unsigned char>(bytes[4 * k + b]);
        boxes[k] = value != 0;
    }
}

bool WordSearchDesignFile::Save(const FilePath& path, const ExpectedFile& expected,
                                const std::vector<bool>& boxes, wxString& why,
                                FileStamp::Change& conflict)
{
    // As a document is saved, so that a failed write leaves an existing design as it was.
    return TagWriter::WriteFile(path, expected, Encode(boxes), why, conflict);
}

bool WordSearchDesignFile::Load(const FilePath& path, std::vector<bool>& boxes, wxString* error)
{
    wxLogNull quiet; // the caller tells the user
    wxFile file;
    wxString why;
    if (!FileToRead::Open(path, file, &why))
    {
        if (error)
            *error = FileToRead::CannotOpenMessage(path, why);
        return false;
    }
    // Values past the 900th are ignored, so no more is read.
    std::string bytes(4 * Boxes, '\0');
    size_t read = 0;
    // One read may bring fewer bytes than asked for.
    while (read < bytes.size())
    {
        const ssize_t got = file.Read(&bytes[read], bytes.size() - read);
        if (got == wxInvalidOffset)
        {
            if (error)
                *error = wxString::Format("The design \"%s\" could not be read.", path.InWords());
            return false;
        }
        if (got == 0)
            break;
        read += static_cast<size_t>(got);
    }
    // Without this cut, the zeros left in the buffer would empty the boxes a short file does not
    // reach.
    bytes.resize(read);
    Decode(bytes, boxes);
    return true;
}

} // namespace vellomy
