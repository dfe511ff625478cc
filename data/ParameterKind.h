#pragma once

#include <cstdint>

// What sort of value a parameter holds.
enum ParameterKind : std::int32_t
{
    Number = 1,
    Character = 2,
    Selection = 3,
    OnOff = 4,
};
