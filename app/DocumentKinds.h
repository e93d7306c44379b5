#pragma once
#include "document/QuestionFactory.h"

#include <wx/window.h>

namespace vellomy
{

/// Makes the factory know every kind of page object the program can read from a file. Kinds
/// whose objects own windows make them as children of `view`.
void RegisterDocumentKinds(QuestionFactory& factory, wxWindow* view);

} // namespace vellomy
