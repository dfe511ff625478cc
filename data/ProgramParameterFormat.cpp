/*
 * Renders one program parameter as text. formatProgramParameter looks up the parameter's
 * descriptor row, and readField pulls the row's bits out of the program bytes. The value is
 * clamped to the row's range. Then the row's format entry either picks a name from a list or
 * passes the value, after an optional toDisplay conversion, to one of the ProgramParameterFormat
 * functions. A table, row or format index out of range yields an empty string.
 */
#include "data/ProgramParameterFormat.h"

#include "data/DefaultProgramBinary.h"
#include "data/ParameterDescriptorTables.h"
#include "data/ParameterFormatTable.h"

#include <algorithm>

namespace
{
constexpr const char* noteNames[12] = { "C ", "C#", "D ", "D#", "E ", "F ", "F#", "G ", "G#", "A ", "A#", "B " };

// Bytes are assembled little-endian, and firstBit counts from the top of that number: for
// byteCount 2, firstBit 3 and bitWidth 5 the shift is 16 - 3 - 5 = 8, so bits 8 to 12 are kept. A
// null buffer, a field past the 448 bytes, a zero width or a negative shift reads as 0.
std::int32_t readField(const std::uint8_t* data, const ParameterDescriptor& d)
{
    if (data == nullptr || d.byteOffset + d.byteCount > x52718_data::programBinarySize)
        return 0;

    std::uint32_t number = 0;
    for (int i = 0; i < d.byteCount; ++i)
        number |= std::uint32_t(data[d.byteOffset + i]) << (8 * i);

    const int shift = 8 * d.byteCount - d.firstBit - d.bitWidth;
    if (shift < 0 || d.bitWidth == 0)
        return 0;
    number >>= shift;

    if (d.bitWidth >= 32)
        return static_cast<std::int32_t>(number);

    const std::uint32_t mask = (std::uint32_t(1) << d.bitWidth) - 1;
    number &= mask;
    // Sign extension: a 4-bit field holding 12 returns 12 - 15 - 1 = -4.
    if (d.signExtend != 0 && (number & (std::uint32_t(1) << (d.bitWidth - 1))) != 0)
        return static_cast<std::int32_t>(number) - static_cast<std::int32_t>(mask) - 1;
    return static_cast<std::int32_t>(number);
}
} // namespace

std::string ProgramParameterFormat::zeroPadded(std::int16_t value, std::uint16_t width)
{
    const bool negative = value < 0;
    // Widening to int before negating keeps -32768 representable, so it prints as "-32768".
    const auto digits = std::to_string(negative ? -static_cast<int>(value) : static_cast<int>(value));
    const size_t used = digits.size() + (negative ? 1 : 0);
    // The width counts the minus sign: zeroPadded(-5, 3) gives "-05" and zeroPadded(7, 3) gives
    // "007".
    const size_t zeros = width > used ? width - used : 0;
    return (negative ? "-" : "") + std::string(zeros, '0') + digits;
}

std::string ProgramParameterFormat::signedPadded(std::int16_t value)
{
    if (value < 0)
        return zeroPadded(value, 3);
    const auto digits = std::to_string(static_cast<int>(value));
    // Zero and positive values keep at least two digits after the plus: 5 gives "+05", 0 gives
    // "+00", 123 gives "+123".
    return "+" + std::string(digits.size() < 2 ? 2 - digits.size() : 0, '0') + digits;
}

std::string ProgramParameterFormat::character(std::int16_t value)
{
    // Only the low byte of the value becomes the character.
    return std::string(1, static_cast<char>(value & 0xFF));
}

std::string ProgramParameterFormat::midiChannel(std::int16_t value)
{
    if (value == 0)
        return "Global";
    // Channel 7 prints as "07"; values above 16 give empty text.
    if (value <= 16)
        return zeroPadded(value, 2);
    return {};
}

std::string ProgramParameterFormat::noteName(std::int16_t value)
{
    // Defined for notes 0 and up; the tables clamp before they get here.
    if (value < 0)
        return {};
    // Note 0 is in octave -1: note 60 gives "C 4" and note 61 gives "C#4".
    return noteNames[value % 12] + std::to_string(value / 12 - 1);
}

std::string ProgramParameterFormat::waveName(std::int16_t value)
{
    switch (value)
    {
        case 0: return "SQR";
        case 1: return "TRI";
        case 2: return "SAW";
        default: return "Invalid!";
    }
}

std::string ProgramParameterFormat::onOff(std::int16_t value)
{
    return value == 0 ? "Off" : "On";
}

std::int16_t ProgramParameterFormat::plusOne(std::int16_t value)
{
    // The arithmetic goes through 16-bit unsigned values and wraps, so 32767 becomes -32768;
    // minusOne likewise turns -32768 into 32767.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value) + 1u);
}

std::int16_t ProgramParameterFormat::minusOne(std::int16_t value)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value) - 1u);
}

std::string formatProgramParameter(const std::uint8_t* programData, ParameterId id)
{
    if (id.table != 0 || id.row >= ProgramParameterTable.size())
        return {};
    const auto& d = ProgramParameterTable[id.row];

    // The field is narrowed to 16 bits before clamping, so a wider field keeps only its low 16
    // bits.
    const auto raw = static_cast<std::int16_t>(readField(programData, d));
    const auto value = std::clamp(raw, d.minimum, d.maximum);

    if (d.formatId < 0 || static_cast<size_t>(d.formatId) >= ParameterFormatTable.size())
        return {};
    const auto& format = ParameterFormatTable[static_cast<size_t>(d.formatId)];

    if (format.names != nullptr)
    {
        // Name lists are indexed from the row's minimum: with minimum -2, a value of 0 picks
        // names[2].
        const auto index = static_cast<size_t>(value - d.minimum);
        return index < format.nameCount ? format.names[index] : std::string();
    }
    if (format.formatter != nullptr)
        return format.formatter(format.toDisplay != nullptr ? format.toDisplay(value) : value);
    return {};
}
