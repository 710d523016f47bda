#include "high/High.h"

#include <SDL.h>

// Two layers down, through mid.
#include "low/Low.h"
