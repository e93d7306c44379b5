#pragma once

#include "richtext/wxRichTextListStyleDefinition.h"
#include "richtext/wxRichTextParagraphStyleDefinition.h"

#include <memory>
#include <vector>

namespace vellomy
{

/// Named character, paragraph and list styles. Sheets can be chained; a search may go on
/// into the sheets after this one. The sheet owns its definitions, not its neighbours.
class wxRichTextStyleSheet
{
public:
    wxRichTextStyleSheet() = default;
    ~wxRichTextStyleSheet();
    wxRichTextStyleSheet(const wxRichTextStyleSheet&) = delete;
    wxRichTextStyleSheet& operator=(const wxRichTextStyleSheet&) = delete;

    // Each takes ownership of the definition.
    void AddCharacterStyle(std::unique_ptr<wxRichTextStyleDefinition> def);
    void AddParagraphStyle(std::unique_ptr<wxRichTextParagraphStyleDefinition> def);
    void AddListStyle(std::unique_ptr<wxRichTextListStyleDefinition> def);

    // Names compare ignoring letter case.
    wxRichTextStyleDefinition* FindCharacterStyle(const wxString& name, bool recurse = true) const;
    wxRichTextParagraphStyleDefinition* FindParagraphStyle(const wxString& name,
                                                           bool recurse = true) const;
    wxRichTextListStyleDefinition* FindListStyle(const wxString& name, bool recurse = true) const;
    /// A definition of any kind by name.
    wxRichTextStyleDefinition* FindStyle(const wxString& name, bool recurse = true) const;

    /// Links this sheet in front of another.
    bool InsertSheet(wxRichTextStyleSheet* before);
    /// Takes this sheet out of its chain.
    void Unlink();
    wxRichTextStyleSheet* GetNextSheet() const { return m_nextSheet; }
    wxRichTextStyleSheet* GetPreviousSheet() const { return m_previousSheet; }

private:
    std::vector<std::unique_ptr<wxRichTextStyleDefinition>> m_characterStyles;
    std::vector<std::unique_ptr<wxRichTextParagraphStyleDefinition>> m_paragraphStyles;
    std::vector<std::unique_ptr<wxRichTextListStyleDefinition>> m_listStyles;
    wxRichTextStyleSheet* m_previousSheet = nullptr;
    wxRichTextStyleSheet* m_nextSheet = nullptr;
};

} // namespace vellomy
