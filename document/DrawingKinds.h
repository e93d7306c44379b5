#pragma once
// Registers the document library's own page object kinds with a factory.
#include "document/QuestionFactory.h"

namespace vellomy
{

/// Makes the factory know lines (6), shapes (7) and pictures (4), each made empty for its Read.
void RegisterDrawingKinds(QuestionFactory& factory);

} // namespace vellomy
