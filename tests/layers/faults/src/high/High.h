#pragma once

#include <nlohmann/json.hpp>

#include "mid/Mid.h"
