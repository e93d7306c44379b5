#pragma once
// The C library's character locale, set for a test as a program that calls setlocale would set it.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace vellomy::test
{

/// The locales a program may find itself in: the C library's own ("C", where only a to z are
/// letters) and a UTF-8 one that every Debian system has.
inline const char* const CharacterLocales[] = {"C", "C.UTF-8"};

/// Sets the character classes (LC_CTYPE) of the C library to `name` while it lives.
class CharacterLocale
{
public:
    explicit CharacterLocale(const char* name) : m_previous(std::setlocale(LC_CTYPE, nullptr))
    {
        EXPECT_NE(std::setlocale(LC_CTYPE, name), nullptr) << "no locale " << name;
    }
    ~CharacterLocale() { std::setlocale(LC_CTYPE, m_previous.c_str()); }
    CharacterLocale(const CharacterLocale&) = delete;
    CharacterLocale& operator=(const CharacterLocale&) = delete;

private:
    std::string m_previous;
};

} // namespace vellomy::test
