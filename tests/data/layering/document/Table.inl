// Inline definitions of the lowest library that reach for a test helper.
#include <tests/support/Helper.h>
