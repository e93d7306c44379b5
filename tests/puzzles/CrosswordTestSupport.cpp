/*
 * Turns crossword grids and drawn bitmaps into values that tests can compare, and makes the word
 * lists that puzzles are built from. Grids become text, so a mismatch shows in the test output as
 * a readable picture. Bitmaps are probed by colour, starting from a white one so that whatever was
 * drawn stands out.
 */
#include "CrosswordTestSupport.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <sstream>

namespace vellomy::test
{

std::string GridLetters(const CrosswordGrid& grid)
{
    const int minX = grid.FindMinX();
    const int minY = grid.FindMinY();
    // FindWidth and FindHeight give the last used index plus 2, wherever the letters start. DOG
    // across from (2, 2) ends in column 4, so FindWidth is 6 and the loop runs from 2 to 4.
    const int maxX = grid.FindWidth() - 2;
    const int maxY = grid.FindHeight() - 2;
    std::string text;
    for (int y = minY; y <= maxY; ++y)
    {
        for (int x = minX; x <= maxX; ++x)
        {
            const CrosswordCell* cell = grid.GetCell(x, y);
            // The letter is tested first, so '#' appears only for a dark cell that has none.
            if (cell->GetLetter() != 0)
                text += wxString(cell->GetLetter()).utf8_str();
            else
                text += cell->GetIsDark() ? '#' : '.';
        }
        text += '\n';
    }
    return text;
}

std::string DescribeGrid(const CrosswordGrid& grid)
{
    std::ostringstream out;
    out << GridLetters(grid);
    for (const auto& [p, word] : grid.GetPlacements())
        out << p.x << ',' << p.y << (p.down ? " down " : " across ") << p.number << ' '
            << word.utf8_str() << '\n';
    for (const auto& [p, word] : grid.GetNumberedPlacements())
        out << "numbered " << p.x << ',' << p.y << ' ' << p.number << ' ' << word.utf8_str()
            << '\n';
    for (const wxString& word : grid.GetUnplacedWords())
        out << "unplaced " << word.utf8_str() << '\n';
    return out.str();
}

wxBitmap WhiteBitmap(int width, int height)
{
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    // A new bitmap has undefined contents, so it must be cleared before anything is drawn or
    // probed.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    return bitmap;
}

wxColour PixelAt(const wxBitmap& bitmap, int x, int y)
{
    // Converts the whole bitmap for a single pixel, so a loop over many pixels should convert
    // once, as LeftmostRedPixel does.
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

int LeftmostRedPixel(const wxBitmap& bitmap, const wxRect& area)
{
    const wxImage image = bitmap.ConvertToImage();
    // Columns form the outer loop, so the first hit is the leftmost whatever its row. GetRight and
    // GetBottom are inside the rectangle, hence <=. The limits pass over white, whose green is too
    // high, and the grey (150, 150, 150), whose red is too low.
    for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
        for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
            if (image.GetRed(x, y) > 180 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100)
                return x;
    return -1;
}

} // namespace vellomy::test

#include <algorithm>
#include <random>
#include <vector>

namespace vellomy::test
{

WordList SeededWordList(unsigned seed, int count)
{
    static const char* const pool[] = {
        "ANCHOR",  "BALLOON", "CASTLE",    "DRAGON",  "EMERALD",  "FALCON",   "GARDEN",
        "HARBOUR", "ISLAND",  "JUNGLE",    "KETTLE",  "LANTERN",  "MEADOW",   "NEEDLE",
        "ORCHARD", "PEPPER",  "QUARTZ",    "RIBBON",  "SADDLE",   "TIMBER",   "UMBRELLA",
        "VELVET",  "WALNUT",  "XYLOPHONE", "YONDER",  "ZEPHYR",   "APPLE",    "BREAD",
        "CLOUD",   "DANCE",   "EAGLE",     "FROST",   "GRAPE",    "HONEY",    "IVORY",
        "JOKER",   "KNIFE",   "LEMON",     "MANGO",   "NIGHT",    "OCEAN",    "PIANO",
        "QUEEN",   "RIVER",   "STONE",     "TIGER",   "UNCLE",    "VIOLA",    "WHEAT",
        "YACHT",   "ZEBRA",   "ACORN",     "BRICK",   "CANDLE",   "DESERT",   "ENGINE",
        "FOREST",  "GOBLIN",  "HAMMER",    "INSECT",  "JACKET",   "KITTEN",   "LADDER",
        "MIRROR",  "NAPKIN",  "OYSTER",    "PLANET",  "RABBIT",   "SPIDER",   "TURNIP",
        "VALLEY",  "WINDOW",  "YELLOW",    "ZIPPER",  "ARCH",     "BELL",     "COIN",
        "DUSK",    "ECHO",    "FERN",      "GLUE",    "HAWK",     "INK",      "JAR",
        "KEY",     "LAMP",    "MOSS",      "NEST",    "OAK",      "PEAR",     "QUIZ",
        "ROPE",    "SALT",    "TOAD",      "URN",     "VASE",     "WOLF",     "YAK",
        "ZINC",    "BLANKET", "CRYSTAL",   "DOLPHIN", "FEATHER",  "GLACIER",  "HORIZON",
        "JOURNEY", "KINGDOM", "LIBRARY",   "MONSTER", "NETWORK",  "OCTOPUS",  "PYRAMID",
        "SPARROW", "THUNDER", "VOLCANO",   "WHISPER", "MOUNTAIN", "NOTEBOOK", "PINEAPPLE",
    };
    // Shuffles a copy, so each call starts from the same pool order and a seed gives the same
    // words again within one build. The standard does not fix how std::shuffle uses the generator,
    // so another standard library may pick other words.
    std::vector<const char*> words(std::begin(pool), std::end(pool));
    std::mt19937 random(seed);
    std::shuffle(words.begin(), words.end(), random);
    WordList list;
    // A count above the pool size yields the whole pool, and zero or less an empty list.
    for (int i = 0; i < count && i < static_cast<int>(words.size()); ++i)
        list.emplace(words[i], wxString("clue of ") + words[i]);
    return list;
}

WordList Words(std::initializer_list<const char*> words)
{
    WordList list;
    for (const char* word : words)
        list.emplace(word, wxString("clue ") + word);
    return list;
}

} // namespace vellomy::test
