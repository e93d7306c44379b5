/*
 * Ties each drawing class to the type value under which a factory makes it when a document is
 * read.
 */
#include "document/DrawingKinds.h"

#include "document/ImageWrap.h"
#include "document/Line.h"
#include "document/Shape.h"

namespace vellomy
{

void RegisterDrawingKinds(QuestionFactory& factory)
{
    factory.Register<Line>(QuestionType::Line);
    factory.Register<Shape>(QuestionType::Shape);
    factory.Register<Image>(QuestionType::Image);
}

} // namespace vellomy
