#pragma once
// One undo snapshot of the document.
#include <utility>
#include <vector>

namespace vellomy
{

class Page;
class Question;

/// The page list and every object with the index of the snapshot it took of itself, in the
/// stacking order of the moment. A list, not a map keyed by order: objects that share an order
/// are all kept.
struct DocumentState
{
    std::vector<std::pair<Question*, int>> objects;
    std::vector<Page*> pages;
};

} // namespace vellomy
