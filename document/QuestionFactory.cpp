/*
 * Holds the makers by kind number; Make returns null for a number nobody registered.
 */
#include "document/QuestionFactory.h"

namespace vellomy
{

QuestionFactory::QuestionFactory()
{
    Register(QuestionType::Question, [] { return std::make_unique<Question>(); });
}

void QuestionFactory::Register(QuestionType kind, Maker maker)
{
    // An empty maker is dropped because calling it in Make would throw std::bad_function_call.
    if (kind == QuestionType::Puzzle || !maker)
        return;
    m_makers[static_cast<int>(kind)] = std::move(maker);
}

std::unique_ptr<Question> QuestionFactory::Make(int kind) const
{
    const auto found = m_makers.find(kind);
    if (found == m_makers.end())
        return nullptr;
    return found->second();
}

} // namespace vellomy
