#pragma once

#include <cstdint>

// One parameter as the program list addresses it: table 0 is the program table.
struct ParameterId
{
    std::uint16_t table = 0;
    std::uint16_t row = 0;
};
