#pragma once

// Upwards.
#include "high/High.h"
