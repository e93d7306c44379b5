/*
 * Hands out VELLOMY_TEST_DATA as a string, so callers need not name it.
 */
#include "support/TestData.h"

namespace vellomy::test
{

std::string TestDataDir()
{
    return VELLOMY_TEST_DATA;
}

} // namespace vellomy::test
