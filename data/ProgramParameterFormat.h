#pragma once

#include "data/ParameterId.h"

#include <cstdint>
#include <string>

// The formatters of the format table: each renders a 16-bit value as narrow text.
class ProgramParameterFormat
{
public:
    // Sign, then zeros, then the digits, at least width characters; never cut.
    static std::string zeroPadded(std::int16_t value, std::uint16_t width);
    // As zeroPadded(value, 3) with "+" before zero and positive values.
    static std::string signedPadded(std::int16_t value);
    static std::string character(std::int16_t value);
    static std::string midiChannel(std::int16_t value);
    static std::string noteName(std::int16_t value);
    static std::string waveName(std::int16_t value);
    static std::string onOff(std::int16_t value);
    static std::int16_t plusOne(std::int16_t value);
    static std::int16_t minusOne(std::int16_t value);
};

// The text of one program parameter read from 448 bytes of program data (or none) through
// the program descriptor table: extract the bits, clamp to the row's range, then render.
std::string formatProgramParameter(const std::uint8_t* programData, ParameterId id);
