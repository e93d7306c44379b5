#pragma once
// Reads the stored rich-text XML of a text box in one pass over the parser's events, building
// the paragraphs as the elements arrive: time and memory grow with the document and no more.
#include "richtext/RichTextCost.h"
#include "richtext/RichTextHexDecoder.h"
#include "richtext/RichTextXmlParser.h"

#include <wx/string.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vellomy
{

class wxRichTextBuffer;
class wxRichTextImage;
class wxRichTextParagraph;
class wxRichTextPlainText;

/// The reader of the rich-text XML dialect. A document reads into the same paragraphs, runs and
/// pictures as a tree of its elements would: paragraphs wherever they stand below the root
/// except in style sheets, and in them text, symbol and picture elements. Text and symbol
/// elements that follow each other with the same attributes add their text to one run, as the
/// buffer joins such runs before layout: the writer stores every accented letter as an element
/// of its own. It refuses what no stored document holds (see the bounds) and contents beyond
/// the allowance it is given, charging what it builds as RichTextCost counts it. A text element
/// is as long as the allowance takes: each of its characters stands in the bytes read (earlier
/// versions wrote a box's whole run in one element, however long), so what it holds grows with
/// the bytes and no more.
class RichTextXmlReader : private RichTextXmlParser::Handler
{
public:
    /// Attributes of one element: the format knows about thirty.
    static constexpr int MaxAttributes = 64;

    /// `allowance`: what the contents read may hold, in the units of RichTextCost.
    explicit RichTextXmlReader(long long allowance);
    ~RichTextXmlReader() override;
    RichTextXmlReader(const RichTextXmlReader&) = delete;
    RichTextXmlReader& operator=(const RichTextXmlReader&) = delete;

    /// Reads a whole document; false when it does not parse, its root is not `richtext`, it
    /// breaks a bound or its contents pass the allowance. A reader reads one document.
    bool Read(std::string_view bytes);
    /// After a successful Read: the buffer's contents and undo history are replaced by what
    /// was read (an empty paragraph when nothing was), and its ranges brought up to date.
    void MoveInto(wxRichTextBuffer& buffer);
    /// What the contents read hold, in the units of RichTextCost.
    long long GetCost() const { return m_cost; }

private:
    enum class Kind
    {
        Root,
        Container, // stands for the elements below it
        Skipped,
        Paragraph,
        Text,
        Symbol,
        Picture,
        PictureData,
    };

    // The parser's events.
    void StartElement(const char* name, const char** attributes) override;
    void EndElement() override;
    void CharacterData(const char* text, int length) override;
    void StartCdata() override;
    void EndCdata() override;
    void Break() override;

    Kind ChildKind(const char* name) const;
    void Open(Kind kind, const char** attributes);
    void Close(Kind kind);
    /// Whether the element that takes character data is the innermost one open.
    bool Collecting() const;
    /// Begins a piece of character data of the collecting element.
    void BeginPiece();
    /// Ends the current piece of character data of the collecting element.
    void EndPiece();
    /// Counts `characters` more of the text element being read against the allowance.
    void ChargeAsItComes(size_t characters);
    /// Counts against the allowance; stops the parse when it is passed.
    void Spend(long long cost);
    void FinishPicture();
    /// Opens the run that a text or symbol element adds to: the open run when the element has
    /// its attributes, else a new one at the end of the paragraph.
    void OpenRun(const char** attributes);
    /// Gives the open run its text and charges the rest of what it costs.
    void FinishRun();
    bool HasRunAttributes(const char** attributes) const;

    RichTextXmlParser m_parser;
    long long m_allowance;
    long long m_cost = 0;
    std::vector<Kind> m_open;
    std::vector<std::unique_ptr<wxRichTextParagraph>> m_paragraphs;
    bool m_partialParagraph = false;

    // The run that text and symbol elements add to (owned by the last paragraph), its text so
    // far, the attributes it was made from (names and values in turn) and what was charged.
    wxRichTextPlainText* m_run = nullptr;
    wxString m_runText;
    std::vector<std::string> m_runAttributes;
    long long m_runCharged = 0;
    // The picture element being read.
    std::unique_ptr<wxRichTextImage> m_picture;
    int m_pictureType = 0;
    // What the last data element with text held: its bytes, decoded from its hexadecimal text.
    std::vector<unsigned char> m_pictureBytes;
    bool m_pictureHasText = false;
    bool m_pictureTooLong = false;
    RichTextHexDecoder m_dataText; // the bytes of the data element being read
    // Its character data, made of pieces as the toolkit's tree made text nodes: a piece begins
    // with character data that is not only blanks, or with a CDATA section.
    std::string m_text;
    std::string m_piece;
    bool m_inPiece = false;
    bool m_firstPieceTaken = false; // a data element reads its first piece only
    bool m_tooLong = false;         // a data element's text is beyond any picture's
    size_t m_characters = 0;        // of the element's character data so far
    size_t m_pieces = 0;            // of its character data so far
};

} // namespace vellomy
