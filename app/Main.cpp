// The program's entry point.
#include "app/Tollamy.h"

wxIMPLEMENT_APP(vellomy::Tollamy);
