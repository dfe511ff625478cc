#pragma once

#include "data/ParameterDescriptor.h"

#include <array>

// The descriptor tables of the program data, the global data block and the tuning binaries.
extern const std::array<ParameterDescriptor, 24> ProgramParameterTable;
extern const std::array<ParameterDescriptor, 6> GlobalParameterTable;
extern const std::array<ParameterDescriptor, 36> TuneOctParameterTable;
extern const std::array<ParameterDescriptor, 192> TuneScaleParameterTable;
