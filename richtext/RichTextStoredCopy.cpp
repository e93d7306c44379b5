#include "richtext/RichTextStoredCopy.h"

#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextCtrl.h"
#include "richtext/wxRichTextXMLHandler.h"

#include <algorithm>

namespace vellomy
{

namespace
{

// The handler that stores every box (the first of the XML type), or null.
const wxRichTextXMLHandler* XmlHandler()
{
    return dynamic_cast<const wxRichTextXMLHandler*>(
        wxRichTextBuffer::FindHandler(wxRichTextXMLHandler::FileType));
}

} // namespace

RichTextStoredCopy::RichTextStoredCopy(std::shared_ptr<const std::string> xml)
    : m_xml(std::move(xml)), m_places(std::make_shared<Places>())
{
}

RichTextStoredCopy::RichTextStoredCopy(std::shared_ptr<const std::string> xml,
                                       std::vector<size_t> places, bool writersForm)
    : m_xml(std::move(xml)),
      m_places(std::make_shared<Places>(Places{std::move(places), std::nullopt})),
      m_writersForm(writersForm)
{
}

RichTextStoredCopy RichTextStoredCopy::AsWritten(std::shared_ptr<const std::string> xml)
{
    RichTextStoredCopy copy(std::move(xml));
    copy.m_writersForm = true;
    return copy;
}

const std::vector<size_t>& RichTextStoredCopy::ParagraphPlaces() const
{
    static const std::vector<size_t> none;
    if (!m_xml || !m_places)
        return none;
    if (!m_places->found)
        m_places->found = wxRichTextXMLHandler::ParagraphPlaces(*m_xml);
    return *m_places->found;
}

std::string_view RichTextStoredCopy::Paragraph(size_t i) const
{
    const std::vector<size_t>& places = ParagraphPlaces();
    return std::string_view(*m_xml).substr(places[i], places[i + 1] - places[i]);
}

std::optional<RichTextStoredCopy::Changed>
RichTextStoredCopy::ChangedIn(const wxRichTextBuffer& buffer) const
{
    const wxRichTextBuffer::Unchanged unchanged = buffer.UnchangedSinceMark();
    if (!m_xml || !unchanged.known || ParagraphPlaces().size() != unchanged.count + 1)
        return std::nullopt;
    const size_t now = buffer.GetChildCount();
    const size_t head = std::min({unchanged.head, now, unchanged.count});
    const size_t tail = std::min({unchanged.tail, now - head, unchanged.count - head});
    return Changed{head, now - tail, unchanged.count - tail};
}

const RichTextStoredCopy::Written&
RichTextStoredCopy::WrittenChange(const wxRichTextBuffer& buffer, const Changed& changed,
                                  const wxRichTextXMLHandler& handler) const
{
    std::optional<Written>& last = m_places->written;
    if (last && last->buffer == &buffer && last->revision == buffer.GetRevision() &&
        last->changed.head == changed.head && last->changed.textEnd == changed.textEnd &&
        last->changed.copyEnd == changed.copyEnd)
        return *last;
    Written written{&buffer, buffer.GetRevision(), changed, {}, {}};
    handler.AppendParagraphs(written.bytes, buffer, changed.head, changed.textEnd, &written.places);
    last = std::move(written);
    return *last;
}

std::optional<bool> RichTextStoredCopy::IsHeldBy(const wxRichTextBuffer& buffer) const
{
    const std::optional<Changed> changed = ChangedIn(buffer);
    const wxRichTextXMLHandler* handler = XmlHandler();
    if (!changed || !handler)
        return std::nullopt;
    const Written& written = WrittenChange(buffer, *changed, *handler);
    const std::vector<size_t>& places = ParagraphPlaces();
    return std::string_view(*m_xml).substr(places[changed->head],
                                           places[changed->copyEnd] - places[changed->head]) ==
           written.bytes;
}

std::optional<RichTextStoredCopy>
RichTextStoredCopy::Rewritten(const wxRichTextBuffer& buffer) const
{
    const std::optional<Changed> changed = ChangedIn(buffer);
    const wxRichTextXMLHandler* handler = XmlHandler();
    if (!changed || !handler)
        return std::nullopt;
    const std::vector<size_t>& places = ParagraphPlaces();
    const Written& written = WrittenChange(buffer, *changed, *handler);
    // With every paragraph written anew, what stands around them is written anew too: the copy is
    // then wholly the writer's, whatever form this one was of. Otherwise the paragraphs before
    // and after the changed ones, and the ends, are this copy's.
    const bool whole = changed->head == 0 && changed->copyEnd + 1 == places.size();
    const std::string opening = whole ? handler->Opening(buffer) : std::string();
    const std::string closing = whole ? wxRichTextXMLHandler::Closing() : std::string();
    const std::string_view before = whole
                                        ? std::string_view(opening)
                                        : std::string_view(*m_xml).substr(0, places[changed->head]);
    const std::string_view after = whole
                                       ? std::string_view(closing)
                                       : std::string_view(*m_xml).substr(places[changed->copyEnd]);
    std::vector<size_t> newPlaces(places.begin(),
                                  places.begin() + static_cast<long>(changed->head));
    for (const size_t place : written.places)
        newPlaces.push_back(place + before.size());
    const size_t end = before.size() + written.bytes.size();
    // The paragraphs after the changed ones, and the end, only move along.
    for (size_t i = changed->copyEnd; i < places.size(); ++i)
        newPlaces.push_back(places[i] - places[changed->copyEnd] + end);
    auto xml = std::make_shared<std::string>();
    if (written.bytes.size() > m_xml->size() / 2)
    {
        // Most of the copy changed (a long paragraph): its bytes become the new copy's, with what
        // stands around them put in place, rather than copied once more. They were written for
        // this revision alone and are not asked for again.
        *xml = std::move(m_places->written->bytes);
        m_places->written.reset();
        xml->insert(0, before);
    }
    else
    {
        xml->reserve(before.size() + written.bytes.size() + after.size());
        xml->append(before);
        xml->append(written.bytes);
    }
    xml->append(after);
    return RichTextStoredCopy(std::move(xml), std::move(newPlaces), whole || m_writersForm);
}

bool RichTextStoredCopy::BringTo(wxRichTextCtrl& control, const RichTextStoredCopy& target) const
{
    const wxRichTextBuffer& buffer = control.GetBuffer();
    const std::optional<Changed> changed = ChangedIn(buffer);
    if (!changed || !target.m_xml || target.ParagraphPlaces().empty())
        return false;
    const std::vector<size_t>& mine = ParagraphPlaces();
    const std::vector<size_t>& theirs = target.ParagraphPlaces();
    const std::string_view a = *m_xml;
    const std::string_view b = *target.m_xml;
    // The box's own attributes and the ends of the document must be the same.
    if (a.substr(0, mine.front()) != b.substr(0, theirs.front()) ||
        a.substr(mine.back()) != b.substr(theirs.back()))
        return false;
    const size_t count = mine.size() - 1;
    const size_t targetCount = theirs.size() - 1;
    size_t front = 0;
    while (front < count && front < targetCount && Paragraph(front) == target.Paragraph(front))
        ++front;
    size_t back = 0;
    while (back < count - front && back < targetCount - front &&
           Paragraph(count - 1 - back) == target.Paragraph(targetCount - 1 - back))
        ++back;
    // The text's paragraphs that are the target's: those before the changed ones and after them
    // that this copy shares with the target (any of them when nothing changed).
    const size_t now = buffer.GetChildCount();
    const bool unchanged = changed->head == changed->textEnd && changed->head == changed->copyEnd;
    const size_t first = std::min(front, unchanged ? now : changed->head);
    const size_t kept = std::min(
        {back, unchanged ? now : now - changed->textEnd, now - first, targetCount - first});

    wxRichTextBuffer put;
    const size_t wanted = targetCount - kept - first;
    if (wanted > 0)
    {
        std::string bytes(b.substr(0, theirs.front()));
        bytes += b.substr(theirs[first], theirs[targetCount - kept] - theirs[first]);
        bytes += b.substr(theirs.back());
        if (!put.LoadBytes(bytes, wxRichTextXMLHandler::FileType) || put.GetChildCount() != wanted)
            return false;
    }
    return control.ReplaceParagraphs(first, now - kept, put);
}

} // namespace vellomy
