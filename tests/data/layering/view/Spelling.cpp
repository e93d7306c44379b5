// A source that hands words to Aspell past the speller.
#include <aspell.h>
