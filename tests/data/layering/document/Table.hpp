#pragma once
// A template of the lowest library that reaches up.
#include "../view/Viewer.h"
