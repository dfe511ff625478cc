#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One row of the format table: a formatter (with optional display converters) or a list of
// names indexed by value - minimum; neither for the empty format.
struct ParameterFormat
{
    std::int16_t (*toDisplay)(std::int16_t);
    std::int16_t (*fromDisplay)(std::int16_t);
    std::string (*formatter)(std::int16_t);
    const char* const* names;
    std::size_t nameCount;
};
