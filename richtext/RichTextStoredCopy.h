// A buffer's contents kept as stored rich-text XML, with where its paragraphs stand in the bytes,
// so that contents changed in a few paragraphs since the buffer held the copy are compared with
// it, stored anew and brought back to another copy through those paragraphs alone: the cost of
// an edit's check and snapshot follows what the edit changed, not what the box holds.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellomy
{

class wxRichTextBuffer;
class wxRichTextCtrl;
class wxRichTextXMLHandler;

/// The stored XML of a buffer's contents (as wxRichTextXMLHandler::SaveToBytes writes them) and
/// the places of its paragraphs, found once and shared by the copies of the value. Each
/// operation asks the buffer which paragraphs changed since it held this copy (its last
/// MarkUnchanged); when that is not known, or the bytes are not of the writer's form, it answers
/// nothing (false) and the caller works on the whole contents.
class RichTextStoredCopy
{
public:
    RichTextStoredCopy() = default;
    explicit RichTextStoredCopy(std::shared_ptr<const std::string> xml);
    /// Bytes that the writer wrote for the whole buffer just now.
    static RichTextStoredCopy AsWritten(std::shared_ptr<const std::string> xml);

    const std::shared_ptr<const std::string>& Xml() const { return m_xml; }
    /// Whether the bytes are what the writer writes for the contents they hold, byte for byte, so
    /// that they may stand for a fresh write; not so for bytes read from elsewhere, which may be
    /// of another writer's form.
    bool IsWritersForm() const { return m_writersForm; }

    /// Whether the buffer, which held this copy at its mark, holds it again: only the paragraphs
    /// changed since are written and compared.
    std::optional<bool> IsHeldBy(const wxRichTextBuffer& buffer) const;
    /// The buffer's contents stored: this copy with the paragraphs changed since written anew.
    std::optional<RichTextStoredCopy> Rewritten(const wxRichTextBuffer& buffer) const;
    /// Makes the control, whose buffer held this copy at its mark, hold `target`: only the
    /// paragraphs in which its text differs from `target` are read from it and put in
    /// (wxRichTextCtrl::ReplaceParagraphs). False, changing nothing, when that cannot be done so.
    bool BringTo(wxRichTextCtrl& control, const RichTextStoredCopy& target) const;

private:
    // What changed since the mark: the buffer's paragraphs head..textEnd stand in place of this
    // copy's paragraphs head..copyEnd; the rest is as this copy holds it.
    struct Changed
    {
        size_t head = 0;
        size_t textEnd = 0;
        size_t copyEnd = 0;
    };
    // The changed paragraphs of a buffer as written, with where each begins in `bytes`. They
    // hold while the buffer stands at `revision` (every change moves it) and the same
    // paragraphs are the changed ones.
    struct Written
    {
        const wxRichTextBuffer* buffer = nullptr;
        unsigned long long revision = 0;
        Changed changed;
        std::string bytes;
        std::vector<size_t> places;
    };
    // The places of the paragraphs, found on first use, and the changed paragraphs last
    // written: shared by the copies of the value, so that a check and the snapshot after it
    // write them once.
    struct Places
    {
        std::optional<std::vector<size_t>> found;
        std::optional<Written> written;
    };

    RichTextStoredCopy(std::shared_ptr<const std::string> xml, std::vector<size_t> places,
                       bool writersForm);

    std::optional<Changed> ChangedIn(const wxRichTextBuffer& buffer) const;
    // The buffer's paragraphs `changed` as written now, written only when the last ones
    // written are not those.
    const Written& WrittenChange(const wxRichTextBuffer& buffer, const Changed& changed,
                                 const wxRichTextXMLHandler& handler) const;
    // Where each paragraph begins and, last, where the box's closing tag's line begins.
    const std::vector<size_t>& ParagraphPlaces() const;
    // Paragraph i of this copy's bytes.
    std::string_view Paragraph(size_t i) const;

    std::shared_ptr<const std::string> m_xml;
    std::shared_ptr<Places> m_places;
    bool m_writersForm = false;
};

} // namespace vellomy
