#pragma once
// The base of every object that can stand on a page.
#include "document/PageUnderlay.h"
#include "document/QuestionState.h"
#include "document/QuestionType.h"
#include "document/TagReader.h"
#include "document/TagWriter.h"

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/object.h>

#include <functional>
#include <string>
#include <vector>

namespace vellomy
{

/// A page object: size, position, page, stacking order, flags, rotation, colour, font and its own
/// undo snapshots. The kinds derive from it; the document refers to objects by pointer.
class Question : public wxObject
{
public:
    /// Bound of sizes, positions, orders and angles read from a file (page units, degrees).
    static constexpr int MaxCoordinate = 100000;

    Question();
    explicit Question(int unused);
    ~Question() override;

    Question(const Question&) = delete;
    Question& operator=(const Question&) = delete;

    // The virtual operations, in the order every kind relies on.

    /// Draws at zoom 1.0 in page units on a printer page, turned top-left corner at (x, y);
    /// `underlay` draws the page beneath an object that needs it (a picture).
    virtual void Print(wxDC& dc, int x, int y, const PageUnderlay& underlay);
    /// Draws with the turned top-left corner at (x + pageX, y + pageY) device pixels.
    virtual void Draw(wxDC& dc, double zoom, int x, int y, int pageX, int pageY);
    /// Writes the object's tags after its <type> (the common tags first); false when writing
    /// failed.
    virtual bool Save(TagWriter& out);
    /// Reads the object's tags up to and including the name "/q"; false when a value, common
    /// (ReadBase) or of the kind's own, is malformed or out of bounds, or the input ends first.
    /// The placeholder reads nothing.
    virtual bool Read(TagReader& in);
    /// Passes over the object's tags up to and including the name "/q" as Read takes them,
    /// building nothing, so that a file's objects are counted before any is made; false when
    /// the input ends first.
    virtual bool Skip(TagReader& in);
    virtual void SetSize(int width, int height);
    virtual void SetHeight(int height);
    virtual void SetWidth(int width);
    virtual void SetZoomSize(int zoomWidth, int zoomHeight);
    virtual void SetZoomHeight(int zoomHeight);
    virtual void SetZoomWidth(int zoomWidth);
    /// Appends a snapshot of the object and makes it current.
    virtual void Log();
    /// Puts snapshot `index` back; nothing when the index is outside the snapshots.
    virtual void Restore(int index);
    virtual void Regenerate();
    virtual int CalculateHeight();
    virtual void SetFont(const wxFont& font);
    virtual void SetIsSelected(bool selected);
    virtual void SetRotationAngle(double degrees);
    virtual bool operator==(const Question& other);
    virtual bool IsTextObject() const;
    virtual bool IsPuzzle() const;
    /// How far the object draws above and left of its box, in page units (a word search's answer
    /// outlines); nothing for most kinds.
    virtual wxSize GetOverhang() const;
    /// How far the object may draw beyond its box on any side, in page units at its present
    /// size: its overhang, a shadow, a word wider than its cell. A paint skips an object whose
    /// box, grown by this, lies outside what it draws.
    virtual int GetReach() const;
    /// Takes its place on the screen where Draw would, without drawing: what a paint does for an
    /// object outside what it draws. Nothing for most kinds; a text box moves its editing
    /// control, which goes with the box wherever it stands.
    virtual void Place(double zoom, int x, int y, int pageX, int pageY);
    /// The rectangle of the paper (page units) that the object, printed with its turned top-left
    /// corner at (x, y), covers whole, so that nothing printed before it shows there: none for
    /// most kinds.
    virtual wxRect GetPrintCover(int x, int y) const;

    /// `coordinate` brought within what a file holds (MaxCoordinate either way).
    static int Bounded(int coordinate);

    // Position: store (within what a file holds), then re-apply the current angle through
    // SetRotationAngle.
    void SetX(int x);
    void SetY(int y);
    void SetPosition(int x, int y);

    /// Writes the common tags (size, flags, colour, order, position, rotation, page).
    bool SaveBase(TagWriter& out);
    /// Reads the value of the common tag `tagName` that was just read; false when its number does
    /// not convert or lies outside what a file holds (the field is then unchanged), and the
    /// object's reader then refuses the object: no default takes the place of a value read. Any
    /// other name reads nothing: true.
    [[nodiscard]] bool ReadBase(TagReader& in, const std::string& tagName);

    int GetHeight() const { return m_height; }
    int GetWidth() const { return m_width; }
    wxSize GetSize() const { return wxSize(m_width, m_height); }
    int GetZoomWidth() const { return m_zoomWidth; }
    int GetZoomHeight() const { return m_zoomHeight; }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    int GetPageOn() const { return m_pageOn; }
    void SetPageOn(int page) { m_pageOn = page; }
    int GetOrder() const { return m_order; }
    void SetOrder(int order) { m_order = order; }
    int GetCellNumber() const { return m_cellNumber; }
    void SetCellNumber(int number) { m_cellNumber = number; }
    QuestionType GetQuestionType() const { return m_questionType; }
    bool GetIsSelectable() const { return m_isSelectable; }
    void SetIsSelectable(bool on) { m_isSelectable = on; }
    bool CanRegenerate() const { return m_canRegenerate; }
    void SetCanRegenerate(bool on) { m_canRegenerate = on; }
    bool CanDelete() const { return m_canDelete; }
    void SetCanDelete(bool on) { m_canDelete = on; }
    bool GetIsSelected() const { return m_isSelected; }
    bool CustomPlacement() const { return m_customPlacement; }
    void SetCustomPlacement(bool on) { m_customPlacement = on; }
    bool CanRotate() const { return m_canRotate; }
    void SetCanRotate(bool on) { m_canRotate = on; }
    double GetRotationAngle() const { return m_rotationAngle; }
    bool GetShowAnswer() const { return m_showAnswer; }
    void SetShowAnswer(bool on) { m_showAnswer = on; }
    const wxColour& GetColour() const { return m_colour; }
    void SetColour(const wxColour& colour) { m_colour = colour; }
    const wxFont& GetFont() const { return m_font; }
    int GetHistoryIndex() const { return m_historyIndex; }

protected:
    /// Skip's walk over the tags up to "/q": `skipValue` passes over what follows a tag whose
    /// value is more than text up to the next tag, answering false where it is cut short.
    static bool SkipTags(TagReader& in, const std::function<bool(const std::string&)>& skipValue);
    /// A snapshot of the current geometry, page and order.
    QuestionState MakeState() const;
    /// Puts a snapshot's geometry, page and order back as the base Restore does.
    void ApplyState(const QuestionState& state);
    /// Makes snapshot `index` the current one and answers it; null, changing nothing, when there
    /// is no such snapshot.
    const QuestionState* SelectSnapshot(int index);

    int m_height = 200;
    int m_width = 200;
    int m_zoomWidth = 200;
    int m_zoomHeight = 200;
    int m_x = -1000;
    int m_y = -1000;
    int m_pageOn = 1;
    int m_order = 0;
    int m_cellNumber = 0;
    QuestionType m_questionType = QuestionType::Question;
    bool m_isSelectable = true;
    bool m_canRegenerate = true;
    bool m_canDelete = true;
    bool m_isSelected = false;
    bool m_customPlacement = false;
    bool m_canRotate = false;
    double m_rotationAngle = 0.0;
    bool m_showAnswer = false;
    wxColour m_colour;
    wxFont m_font;
    std::vector<QuestionState> m_history;
    int m_historyIndex = -1;

private:
    wxDECLARE_ABSTRACT_CLASS(Question);
};

} // namespace vellomy
