// A library that reaches for the tests' and the benchmarks' helpers, which no library may use.
#include "../tests/support/Helper.h"
#include <bench/Tool.h>
