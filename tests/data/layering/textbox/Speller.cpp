// The speller, the one source that may use Aspell.
#include <aspell.h>
