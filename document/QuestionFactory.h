#pragma once
// Makes page objects from the kind numbers of document files. Each library that defines kinds
// registers them here, so the document reader depends on none of them.
#include "document/Question.h"

#include <functional>
#include <map>
#include <memory>

namespace vellomy
{

/// From a <type> number to a new, empty object of that kind, ready for its Read.
class QuestionFactory
{
public:
    using Maker = std::function<std::unique_ptr<Question>()>;

    /// Knows the placeholder kind 0 only.
    QuestionFactory();

    /// Makes objects of `kind` with `maker` (replacing an earlier maker). The abstract kind 1
    /// can never be registered. A maker may capture what it needs, e.g. the view that text boxes'
    /// controls are children of.
    void Register(QuestionType kind, Maker maker);

    /// Registers a kind whose objects are default-constructed.
    template <class Kind> void Register(QuestionType kind)
    {
        Register(kind, [] { return std::make_unique<Kind>(); });
    }

    bool Knows(int kind) const { return m_makers.count(kind) != 0; }
    /// A new object of `kind`, or null when no maker is registered for it.
    std::unique_ptr<Question> Make(int kind) const;

private:
    std::map<int, Maker> m_makers;
};

} // namespace vellomy
