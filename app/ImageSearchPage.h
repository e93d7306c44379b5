#pragma once
#include <wx/string.h>

#include <map>
#include <string>

namespace vellomy
{

/// The image search service's result pages: the queries that ask for them and the reading of
/// the (thumbnail address, picture address) pairs out of them.
class ImageSearchPage
{
public:
    /// Before a picture address; the address begins with the "http:" that ends the marker and
    /// runs up to the next "&".
    static constexpr const char* PictureMarker = "<a href=/imgres?imgurl=http:";
    /// Before a thumbnail address; the address begins with the "http:" that ends the marker and
    /// runs up to the next ":http:".
    static constexpr const char* ThumbnailMarker = "<img src=http:";
    /// The offsets of the three result pages of a search.
    static constexpr int PageOffsets[] = {0, 18, 36};
    /// Most pairs a search keeps: each costs a download, and a page is outside input.
    static constexpr size_t MaxResults = 180;
    /// Longest address read from a page; a longer one cannot be fetched and gives no pair.
    static constexpr size_t MaxAddressLength = 2048;

    /// Thumbnail address to picture address, in ascending order of the thumbnail address.
    using Results = std::map<wxString, wxString>;

    /// The term as UTF-8 with every byte but letters, digits and "-._~" percent-encoded.
    static wxString EncodeTerm(const wxString& term);

    /// "q=" and the encoded term, with "&start=" and the offset when the offset is not 0.
    static wxString Query(const wxString& term, int offset);

    /// Adds the pairs of one line: one for each picture marker followed later on the line by a
    /// thumbnail marker; a thumbnail address already in `results` keeps its first picture.
    static void ParseLine(const wxString& line, Results& results);

    /// Adds the pairs of every line of a page (text in UTF-8, UTF-16 or UTF-32 with a byte order
    /// mark, or Latin-1 when not UTF-8), lines ending in LF, CR LF or CR.
    static void Parse(const std::string& page, Results& results);
};

} // namespace vellomy
