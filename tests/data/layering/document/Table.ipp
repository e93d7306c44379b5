// Template definitions of the lowest library that reach up.
#include <view/Viewer.h>
