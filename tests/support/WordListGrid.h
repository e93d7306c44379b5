#pragma once
// The rows of a word-list page's grid, as the page reads them to collect or save its list.
#include "puzzles/EditWordListDialog.h"
#include "puzzles/WordListTable.h"

#include <wx/grid.h>

#include <vector>

namespace vellomy::test
{

/// The rows that the grid of `page` holds, each value whole; a cell being edited counts once
/// its edit has ended.
inline const std::vector<WordRow>& GridRows(const EditWordListDialog& page)
{
    return dynamic_cast<const WordListTable&>(*page.GetGrid()->GetTable()).Rows();
}

} // namespace vellomy::test
