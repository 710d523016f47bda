#pragma once

#include <SDL.h>

#include "low/Low.h"
