#pragma once
// The page view's hooks, filled from the libraries the view cannot depend on.
#include "view/Viewer.h"

namespace vellomy
{

/// Text boxes, their spelling and the puzzles' option dialogs for the page view.
ViewerHooks MakeViewerHooks();

} // namespace vellomy
