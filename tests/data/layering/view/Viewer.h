#pragma once
// A library above the lowest, which may use it, also from a folder of its own.
#include "../document/Own.h"
#include "detail/Deep.h"
