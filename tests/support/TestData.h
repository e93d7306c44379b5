#pragma once

#include <string>

namespace vellomy::test
{

/// The folder of the tests' fixture files (tests/data), with no trailing slash. Told in one
/// place so that the test sources themselves do not depend on where the checkout lies.
std::string TestDataDir();

} // namespace vellomy::test
