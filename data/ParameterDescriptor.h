#pragma once

#include "data/ParameterKind.h"

#include <cstdint>

// One row of a descriptor table: the parameter's names, its range, where its bits lie in a
// block of instrument data (firstBit counts from the most significant bit of the byteCount
// bytes) and the format that renders it.
struct ParameterDescriptor
{
    const char* name;
    const char* shortName;
    const char* extraText;
    std::int16_t minimum;
    std::int16_t maximum;
    std::uint16_t auxValue;
    std::uint8_t signedRange;
    std::uint16_t byteOffset;
    std::uint8_t byteCount;
    std::uint8_t firstBit;
    std::uint8_t bitWidth;
    std::uint8_t signExtend;
    ParameterKind kind;
    std::int32_t formatId;
    int (*auxCallback)();
};
