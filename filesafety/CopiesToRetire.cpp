#include "filesafety/CopiesToRetire.h"

#include <iterator>

namespace vellomy
{

CopiesToRetire& CopiesToRetire::operator=(CopiesToRetire&& other) noexcept
{
    if (this != &other)
    {
        RetireNow();
        m_copies = std::move(other.m_copies);
        other.m_copies.clear();
    }
    return *this;
}

void CopiesToRetire::Add(CopiesToRetire&& others)
{
    m_copies.insert(m_copies.end(), std::make_move_iterator(others.m_copies.begin()),
                    std::make_move_iterator(others.m_copies.end()));
    others.m_copies.clear();
}

void CopiesToRetire::RetireNow()
{
    while (RetireOne())
    {
    }
}

bool CopiesToRetire::RetireOne()
{
    if (m_copies.empty())
        return false;
    const auto copy = std::move(m_copies.back());
    m_copies.pop_back();
    copy.first.Retire(copy.second);
    return true;
}

} // namespace vellomy
