#pragma once
// The page view's context menus, one per kind of object, each with its own " Order" submenu.
#include <wx/menu.h>

#include <memory>

namespace vellomy
{

class Question;

/// Builds the context menus once and prepares the right one for an object (check marks and
/// enables) right before it is shown. The menus live as long as this object.
class ContextMenus
{
public:
    ContextMenus();
    ~ContextMenus();

    ContextMenus(const ContextMenus&) = delete;
    ContextMenus& operator=(const ContextMenus&) = delete;

    /// Sets the menu of the object's kind from the object (line thickness, shadow, solution,
    /// Format enabled) and answers it; null for kinds without a menu.
    wxMenu* Prepare(const Question& object);

    /// The thickness whose item carries the check mark, the first from 1 to 10; 1 when none.
    int CheckedLineThickness() const;
    /// Sets the check mark of " Shadow" in the crossword menu.
    void SetShadowCheck(bool on);

    wxMenu* ImageMenu() const { return m_image.get(); }
    wxMenu* LabelMenu() const { return m_label.get(); }
    wxMenu* ClueMenu() const { return m_clue.get(); }
    wxMenu* LineMenu() const { return m_line.get(); }
    wxMenu* LineThicknessMenu() const { return m_lineThickness; }
    wxMenu* ShapeMenu() const { return m_shape.get(); }
    wxMenu* CrosswordMenu() const { return m_crossword.get(); }
    wxMenu* WordSearchMenu() const { return m_wordSearch.get(); }

private:
    std::unique_ptr<wxMenu> m_image;
    std::unique_ptr<wxMenu> m_label;
    std::unique_ptr<wxMenu> m_clue;
    std::unique_ptr<wxMenu> m_line;
    wxMenu* m_lineThickness = nullptr; // owned by m_line
    std::unique_ptr<wxMenu> m_shape;
    std::unique_ptr<wxMenu> m_crossword;
    std::unique_ptr<wxMenu> m_wordSearch;
};

} // namespace vellomy
