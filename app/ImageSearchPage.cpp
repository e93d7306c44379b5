#include "app/ImageSearchPage.h"

#include <wx/convauto.h>

#include <algorithm>

namespace vellomy
{

namespace
{

const size_t kHttpLength = 5; // "http:" ends both markers and starts both addresses

/// The text from `start` up to `end` (exclusive), when found within the longest address; the
/// whole rest when `end` is not there and the rest is short enough; nothing otherwise.
bool TakeAddress(const wxString& text, size_t start, const wxString& end, wxString& address)
{
    // The search stops after the longest address, so a page with no end marker costs no more
    // than its own length.
    const size_t window = std::min(text.length() - start, ImageSearchPage::MaxAddressLength + 1);
    const wxString part = text.substr(start, window + end.length() - 1);
    const size_t found = part.find(end);
    if (found != wxString::npos)
    {
        address = part.substr(0, found);
        return found <= ImageSearchPage::MaxAddressLength;
    }
    if (start + window < text.length())
        return false;
    address = text.substr(start);
    return address.length() <= ImageSearchPage::MaxAddressLength;
}

} // namespace

wxString ImageSearchPage::EncodeTerm(const wxString& term)
{
    const wxScopedCharBuffer utf8 = term.utf8_str();
    wxString encoded;
    for (size_t i = 0; i < utf8.length(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(utf8.data()[i]);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain)
            encoded += wxUniChar(c);
        else
            encoded += wxString::Format("%%%02X", c);
    }
    return encoded;
}

wxString ImageSearchPage::Query(const wxString& term, int offset)
{
    wxString query = "q=" + EncodeTerm(term);
    if (offset != 0)
        query += wxString::Format("&start=%d", offset);
    return query;
}

void ImageSearchPage::ParseLine(const wxString& line, Results& results)
{
    const wxString pictureMarker = PictureMarker;
    const wxString thumbnailMarker = ThumbnailMarker;
    size_t at = 0;
    while (at < line.length() && results.size() < MaxResults)
    {
        const size_t picture = line.find(pictureMarker, at);
        if (picture == wxString::npos)
            return;
        at = picture + pictureMarker.length() - kHttpLength;
        wxString pictureAddress;
        const bool pictureFits = TakeAddress(line, at, "&", pictureAddress);

        const size_t thumbnail = line.find(thumbnailMarker, at);
        if (thumbnail == wxString::npos)
            return;
        at = thumbnail + thumbnailMarker.length() - kHttpLength;
        wxString thumbnailAddress;
        const bool thumbnailFits = TakeAddress(line, at, ":http:", thumbnailAddress);

        if (pictureFits && thumbnailFits)
            results.emplace(thumbnailAddress, pictureAddress); // keeps an address already there
    }
}

void ImageSearchPage::Parse(const std::string& page, Results& results)
{
    const wxString text(page.data(), wxConvAuto(wxFONTENCODING_ISO8859_1), page.size());
    size_t start = 0;
    while (start < text.length() && results.size() < MaxResults)
    {
        size_t end = text.find_first_of("\r\n", start);
        if (end == wxString::npos)
            end = text.length();
        ParseLine(text.substr(start, end - start), results);
        start = end + 1;
        if (end < text.length() && text[end] == '\r' && start < text.length() &&
            text[start] == '\n')
            ++start;
    }
}

} // namespace vellomy
