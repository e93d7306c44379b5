// Includes of the lowest library: its own headers, however written, and two of a library above.
#include "../document/Own.h"
#include "../view/Viewer.h"
#include "Own.h"
#include <view/Viewer.h>
