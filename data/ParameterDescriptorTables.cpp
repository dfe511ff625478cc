/*
 * Builds the constant descriptor tables from small constexpr helpers. wholeByte makes a one-byte,
 * eight-bit, unsigned row with no extra text or callback; bits, withAux and twosComplement each
 * copy a row and change only the fields they name. Each row's format id selects an entry of
 * ParameterFormatTable: Category's 17 picks the category name list and Scale Set's 23 the
 * scale-set list.
 */
#include "data/ParameterDescriptorTables.h"

#include <cstddef>

namespace
{
// Aux callback for rows that take one but have no value to give; it answers 0.
int noAuxValue() { return 0; }

constexpr ParameterDescriptor wholeByte(const char* name, const char* shortName, std::int16_t minimum,
                                        std::int16_t maximum, std::uint16_t byteOffset, ParameterKind kind,
                                        std::int32_t formatId)
{
    return { name, shortName, "", minimum, maximum, 0, 0, byteOffset, 1, 0, 8, 0, kind, formatId, nullptr };
}

// With firstBit counted from the byte's most significant bit, Voice Mode's 5 and 3 select the
// three lowest bits, the waves' 0 and 2 the top two, and Memory Protect's 7 and 1 the lowest bit.
constexpr ParameterDescriptor bits(ParameterDescriptor d, std::uint8_t firstBit, std::uint8_t bitWidth)
{
    d.firstBit = firstBit;
    d.bitWidth = bitWidth;
    return d;
}

constexpr ParameterDescriptor withAux(ParameterDescriptor d, int (*callback)())
{
    d.auxCallback = callback;
    return d;
}

// Sets both the sign-extension and the signed-range flags; Transpose, with its range of -12 to 12,
// uses it.
constexpr ParameterDescriptor twosComplement(ParameterDescriptor d)
{
    d.signExtend = 1;
    d.signedRange = 1;
    return d;
}

// Name characters share one row shape: a whole byte from 32 to 125, kind Character, format 15. The
// sixteen program name rows cover bytes 4 to 19.
constexpr ParameterDescriptor nameCharacter(const char* name, std::uint16_t byteOffset)
{
    return wholeByte(name, "", 32, 125, byteOffset, Character, 15);
}

// Row i reads byte i and cycles through the three names, so rows 0, 1 and 2 are Note, Cent-H and
// Cent-L, and row 4 is Cent-H at byte 4. The 36 rows make 12 such triples and the 192 rows make
// 64, all with range 0 to 127 and format 4.
template <std::size_t Rows>
constexpr std::array<ParameterDescriptor, Rows> tuningRows()
{
    constexpr const char* names[3] = { "Note", "Cent-H", "Cent-L" };
    std::array<ParameterDescriptor, Rows> rows {};
    for (std::size_t i = 0; i < Rows; ++i)
        rows[i] = wholeByte(names[i % 3], names[i % 3], 0, 127, static_cast<std::uint16_t>(i), Number, 4);
    return rows;
}
} // namespace

const std::array<ParameterDescriptor, 24> ProgramParameterTable { {
    nameCharacter("Program Name 1", 4),
    nameCharacter("Program Name 2", 5),
    nameCharacter("Program Name 3", 6),
    nameCharacter("Program Name 4", 7),
    nameCharacter("Program Name 5", 8),
    nameCharacter("Program Name 6", 9),
    nameCharacter("Program Name 7", 10),
    nameCharacter("Program Name 8", 11),
    nameCharacter("Program Name 9", 12),
    nameCharacter("Program Name 10", 13),
    nameCharacter("Program Name 11", 14),
    nameCharacter("Program Name 12", 15),
    nameCharacter("Program Name 13", 16),
    nameCharacter("Program Name 14", 17),
    nameCharacter("Program Name 15", 18),
    nameCharacter("Program Name 16", 19),
    wholeByte("Category", "Category", 0, 8, 96, Selection, 17),
    bits(wholeByte("Voice Mode", "VoiceMode", 0, 7, 64, Selection, 18), 5, 3),
    withAux(wholeByte("Timb.B MIDI Ch", "Timb B Ch", 0, 16, 97, Selection, 19), noAuxValue),
    withAux(wholeByte("Split Key", "Split Key", 0, 127, 98, Selection, 20), noAuxValue),
    bits(wholeByte("VCO1 Wave", "Wave", 0, 2, 52, Selection, 21), 0, 2),
    bits(wholeByte("VCO2 Wave", "Wave", 0, 2, 53, Selection, 21), 0, 2),
    wholeByte("Slider Assign", "Slider", 0, 78, 72, Selection, 22),
    wholeByte("Scale Set", "Scale", 0, 139, 38, Selection, 23),
} };

const std::array<ParameterDescriptor, 6> GlobalParameterTable { {
    twosComplement(wholeByte("Transpose", "Transpose", -12, 12, 1, Number, 9)),
    wholeByte("Brightness(Main)", "Main", 1, 10, 8, Number, 8),
    wholeByte("Brightness(Osc)", "Osc", 1, 10, 9, Number, 8),
    wholeByte("Brightness(Flt)", "Flt", 1, 10, 10, Number, 8),
    wholeByte("Page Jump", "Page Jump", 0, 1, 11, OnOff, 24),
    bits(wholeByte("Memory Protect", "Protect", 0, 1, 14, OnOff, 24), 7, 1),
} };

const std::array<ParameterDescriptor, 36> TuneOctParameterTable = tuningRows<36>();
const std::array<ParameterDescriptor, 192> TuneScaleParameterTable = tuningRows<192>();
