#include "document/TextObject.h"

namespace vellomy
{

wxIMPLEMENT_ABSTRACT_CLASS(TextObject, Question);

TextObject::TextObject() = default;

TextObject::~TextObject() = default;

bool TextObject::IsTextObject() const
{
    return true;
}

} // namespace vellomy
