/*
 * Looks up pictures compiled into the program by name and makes toolkit bitmaps and icons of them.
 * The XPM arrays are included inside the unnamed namespace, so their names stay private to this
 * source, and one constant table pairs each array with its name. Bitmap and icon requests both go
 * through FindXpm, which searches that table by halves, and a name it does not find ends as an
 * empty picture instead of an error. Nothing is cached: each request builds a new object from the
 * constant data.
 */
#include "resources/Pictures.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vellomy
{
namespace
{

// The artwork, one XPM file per picture; each file defines <name>_xpm.
#include "resources/pictures/about16.xpm"
#include "resources/pictures/addpage.xpm"
#include "resources/pictures/bold.xpm"
#include "resources/pictures/circle.xpm"
#include "resources/pictures/closesmall.xpm"
#include "resources/pictures/crossword.xpm"
#include "resources/pictures/diamond.xpm"
#include "resources/pictures/downloadsplash.xpm"
#include "resources/pictures/exit.xpm"
#include "resources/pictures/fileopen32.xpm"
#include "resources/pictures/fileopenbutton.xpm"
#include "resources/pictures/fileopensmall.xpm"
#include "resources/pictures/fileprint32.xpm"
#include "resources/pictures/filesave.xpm"
#include "resources/pictures/filesave32.xpm"
#include "resources/pictures/filesaveas.xpm"
#include "resources/pictures/frameworkicon.xpm"
#include "resources/pictures/fullscreen16.xpm"
#include "resources/pictures/globe.xpm"
#include "resources/pictures/help16.xpm"
#include "resources/pictures/image.xpm"
#include "resources/pictures/insertimagebig.xpm"
#include "resources/pictures/inserttextbox.xpm"
#include "resources/pictures/inserttextbox16.xpm"
#include "resources/pictures/italic.xpm"
#include "resources/pictures/leftarrow.xpm"
#include "resources/pictures/leftarrowdisable.xpm"
#include "resources/pictures/line.xpm"
#include "resources/pictures/magicsquareicon.xpm"
#include "resources/pictures/mainicon.xpm"
#include "resources/pictures/new32.xpm"
#include "resources/pictures/newbutton.xpm"
#include "resources/pictures/newsmall.xpm"
#include "resources/pictures/pagesetup.xpm"
#include "resources/pictures/print_previewsmall.xpm"
#include "resources/pictures/print_printer.xpm"
#include "resources/pictures/printpreview.xpm"
#include "resources/pictures/quit32.xpm"
#include "resources/pictures/quotationicon.xpm"
#include "resources/pictures/rect.xpm"
#include "resources/pictures/redo.xpm"
#include "resources/pictures/redo32.xpm"
#include "resources/pictures/removepage.xpm"
#include "resources/pictures/rightarrow.xpm"
#include "resources/pictures/rightarrowdisable.xpm"
#include "resources/pictures/spelling.xpm"
#include "resources/pictures/splash.xpm"
#include "resources/pictures/subscript.xpm"
#include "resources/pictures/superscript.xpm"
#include "resources/pictures/testquiz.xpm"
#include "resources/pictures/tri.xpm"
#include "resources/pictures/underline.xpm"
#include "resources/pictures/undo.xpm"
#include "resources/pictures/undo32.xpm"
#include "resources/pictures/update16.xpm"
#include "resources/pictures/view_fullscreen.xpm"
#include "resources/pictures/welcome.xpm"
#include "resources/pictures/wordsearch.xpm"
#include "resources/pictures/zoomin.xpm"
#include "resources/pictures/zoomin16.xpm"
#include "resources/pictures/zoomout.xpm"
#include "resources/pictures/zoomout16.xpm"

// One row of the picture table. Both pointers refer to static data, so they stay valid for the
// whole run and nobody frees them.
struct Entry
{
    // The search key, suffix included. It must equal the array's name by hand, as nothing ties the
    // two together at compile time.
    const char* name;
    const char* const* xpm;
};

// Sorted by name so that lookups can search by halves.
const Entry kPictures[] = {
    {"about16_xpm", about16_xpm},
    {"addpage_xpm", addpage_xpm},
    {"bold_xpm", bold_xpm},
    {"circle_xpm", circle_xpm},
    {"closesmall_xpm", closesmall_xpm},
    {"crossword_xpm", crossword_xpm},
    {"diamond_xpm", diamond_xpm},
    {"downloadsplash_xpm", downloadsplash_xpm},
    {"exit_xpm", exit_xpm},
    {"fileopen32_xpm", fileopen32_xpm},
    {"fileopenbutton_xpm", fileopenbutton_xpm},
    {"fileopensmall_xpm", fileopensmall_xpm},
    {"fileprint32_xpm", fileprint32_xpm},
    {"filesave32_xpm", filesave32_xpm},
    {"filesave_xpm", filesave_xpm},
    {"filesaveas_xpm", filesaveas_xpm},
    {"frameworkicon_xpm", frameworkicon_xpm},
    {"fullscreen16_xpm", fullscreen16_xpm},
    {"globe_xpm", globe_xpm},
    {"help16_xpm", help16_xpm},
    {"image_xpm", image_xpm},
    {"insertimagebig_xpm", insertimagebig_xpm},
    {"inserttextbox16_xpm", inserttextbox16_xpm},
    {"inserttextbox_xpm", inserttextbox_xpm},
    {"italic_xpm", italic_xpm},
    {"leftarrow_xpm", leftarrow_xpm},
    {"leftarrowdisable_xpm", leftarrowdisable_xpm},
    {"line_xpm", line_xpm},
    {"magicsquareicon_xpm", magicsquareicon_xpm},
    {"mainicon_xpm", mainicon_xpm},
    {"new32_xpm", new32_xpm},
    {"newbutton_xpm", newbutton_xpm},
    {"newsmall_xpm", newsmall_xpm},
    {"pagesetup_xpm", pagesetup_xpm},
    {"print_previewsmall_xpm", print_previewsmall_xpm},
    {"print_printer_xpm", print_printer_xpm},
    {"printpreview_xpm", printpreview_xpm},
    {"quit32_xpm", quit32_xpm},
    {"quotationicon_xpm", quotationicon_xpm},
    {"rect_xpm", rect_xpm},
    {"redo32_xpm", redo32_xpm},
    {"redo_xpm", redo_xpm},
    {"removepage_xpm", removepage_xpm},
    {"rightarrow_xpm", rightarrow_xpm},
    {"rightarrowdisable_xpm", rightarrowdisable_xpm},
    {"spelling_xpm", spelling_xpm},
    {"splash_xpm", splash_xpm},
    {"subscript_xpm", subscript_xpm},
    {"superscript_xpm", superscript_xpm},
    {"testquiz_xpm", testquiz_xpm},
    {"tri_xpm", tri_xpm},
    {"underline_xpm", underline_xpm},
    {"undo32_xpm", undo32_xpm},
    {"undo_xpm", undo_xpm},
    {"update16_xpm", update16_xpm},
    {"view_fullscreen_xpm", view_fullscreen_xpm},
    {"welcome_xpm", welcome_xpm},
    {"wordsearch_xpm", wordsearch_xpm},
    {"zoomin16_xpm", zoomin16_xpm},
    {"zoomin_xpm", zoomin_xpm},
    {"zoomout16_xpm", zoomout16_xpm},
    {"zoomout_xpm", zoomout_xpm},
};

// The order the binary search relies on, with the table entry first and the sought name second, as
// std::lower_bound passes them. It compares bytes, so digits come before the underscore and the
// underscore before small letters: filesave32_xpm, filesave_xpm, filesaveas_xpm. A new entry put
// elsewhere than this order demands can make lookups miss names that are in the table.
bool NameBefore(const Entry& entry, const char* name)
{
    return std::strcmp(entry.name, name) < 0;
}

} // namespace

// Answers the XPM data for a full name, suffix and case included, or null when the table has no
// such name. The data belongs to the table.
const char* const* Pictures::FindXpm(const wxString& name)
{
    // Kept in a named variable because the search and the comparison after it both read its
    // characters.
    const wxScopedCharBuffer key = name.utf8_str();
    const Entry* end = std::end(kPictures);
    const Entry* found = std::lower_bound(std::begin(kPictures), end, key.data(), NameBefore);
    // The search gives the first entry not before the name, which need not be a match: "bold"
    // lands on bold_xpm and is refused here. A name after zoomout_xpm gives the end, which must be
    // tested first because it cannot be read.
    if (found == end || std::strcmp(found->name, key.data()) != 0)
        return nullptr;
    return found->xpm;
}

// Takes the name as the table has it, such as "bold_xpm".
wxBitmap Pictures::GetBitmap(const wxString& name)
{
    const char* const* xpm = FindXpm(name);
    // A default-made bitmap reports false from IsOk, which is how a caller can tell that the name
    // was unknown.
    return xpm ? wxBitmap(xpm) : wxBitmap();
}

// Unlike GetBitmap, takes the name without its suffix: "mainicon" finds mainicon_xpm, while
// "mainicon_xpm" would be sought as mainicon_xpm_xpm and give an empty icon.
wxIcon Pictures::GetIcon(const wxString& name)
{
    const char* const* xpm = FindXpm(name + "_xpm");
    return xpm ? wxIcon(xpm) : wxIcon();
}

// Lists the names in table order with their suffix, so each can go to GetBitmap as it is but not
// to GetIcon.
std::vector<wxString> Pictures::GetNames()
{
    std::vector<wxString> names;
    for (const Entry& entry : kPictures)
        names.emplace_back(entry.name);
    return names;
}

} // namespace vellomy
