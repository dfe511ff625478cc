#pragma once

#include "data/ParameterFormat.h"

#include <array>

// Format ids 0 to 24 and the formatter or name list each one uses.
extern const std::array<ParameterFormat, 25> ParameterFormatTable;
