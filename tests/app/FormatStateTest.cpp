/*
 * Checks how a compact format string is split into style flags, script letter, size, colour and
 * face name, and how typed text becomes a point size. Each test walks a table or list of inputs
 * and prints the input with a failed expectation, so a new case only needs a new row.
 */
#include "app/FormatState.h"
#include "richtext/RichTextFont.h"

#include <gtest/gtest.h>

namespace vellomy
{
namespace
{

// Separates the colour from the face name. Being a wxString, it makes the literals joined to it
// below wxStrings too.
const wxString kFaceMark(wxUniChar(0x19));

TEST(FormatStateTest, ReadsEachFieldAtItsPosition)
{
    struct Case
    {
        wxString state;
        bool bold, italic, underline;
        char script;
        const char* size;
        const char* colour;
        const char* face;
    };
    // In the "bppp72" row b switches bold on, each p leaves its position plain, 72 is the size,
    // and the mark right after it means an empty colour. "xyzq12" shows that unknown letters count
    // as off and an unknown script letter reads as 'p'.
    const Case cases[] = {
        {"biut12black" + kFaceMark + "Arial", true, true, true, 't', "12", "black", "Arial"},
        {"pppp08red", false, false, false, 'p', "8", "red", ""},
        {"pipd10rgb(1, 2, 3)" + kFaceMark + "Liberation Serif", false, true, false, 'd', "10",
         "rgb(1, 2, 3)", "Liberation Serif"},
        {"bppp72" + kFaceMark + "Times New Roman", true, false, false, 'p', "72", "",
         "Times New Roman"},
        // a size past two digits is read whole and leaves the colour intact
        {"pppp120blue", false, false, false, 'p', "120", "blue", ""},
        {"xyzq12", false, false, false, 'p', "12", "", ""},
    };
    for (const Case& c : cases)
    {
        const auto format = FormatState::Parse(c.state);
        // An assertion, because the lines below dereference the optional.
        ASSERT_TRUE(format.has_value()) << c.state;
        EXPECT_EQ(format->bold, c.bold) << c.state;
        EXPECT_EQ(format->italic, c.italic) << c.state;
        EXPECT_EQ(format->underline, c.underline) << c.state;
        EXPECT_EQ(format->script, c.script) << c.state;
        EXPECT_EQ(format->size, c.size) << c.state;
        EXPECT_EQ(format->colour, c.colour) << c.state;
        EXPECT_EQ(format->face, c.face) << c.state;
    }
}

TEST(FormatStateTest, StringsTooShortForTheFixedPositionsAreNotRead)
{
    // "bppp1" has the four letters but one digit; a one-digit size is written with a zero, as in
    // "pppp08red".
    for (const char* state : {"", "b", "bppp1"})
        EXPECT_FALSE(FormatState::Parse(state).has_value()) << state;
}

TEST(FormatStateTest, TypedSizesAreKeptInASaneRange)
{
    struct Case
    {
        const char* text;
        int size; // -1: not a size
    };
    // Whole numbers out of range are clamped, even one too big for a 32-bit int, but text that is
    // not entirely a whole number gives no size.
    const Case cases[] = {
        {"12", 12},
        {"8", 8},
        {"72", 72},
        {"0", RichTextFont::MinPointSize},
        {"-5", RichTextFont::MinPointSize},
        {"720", 720},
        {"721", RichTextFont::MaxPointSize},
        {"99999999999", RichTextFont::MaxPointSize},
        {"12.5", -1},
        {"", -1},
        {"big", -1},
        {"12pt", -1},
    };
    for (const Case& c : cases)
    {
        const auto size = FormatState::PointSizeFromText(c.text);
        // With value_or a missing size shows up as a mismatch with -1 instead of reading an empty
        // optional.
        if (c.size < 0)
            EXPECT_FALSE(size.has_value()) << c.text;
        else
            EXPECT_EQ(size.value_or(-1), c.size) << c.text;
    }
}

} // namespace
} // namespace vellomy
