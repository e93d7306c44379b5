#pragma once
#include "../../document/Own.h"
#include "../Viewer.h"
