/*
 * Tests the program, global and tuning parameter descriptor tables and the format table they
 * index. formatWithByte puts one byte into an otherwise default program and renders one row of the
 * program table. Its cases show a row reading its bit field from the top of a byte, clamping to
 * its range, and then looking up a name or formatting the number. Further tests check every table
 * row against its record size and format, sample the name lists, and run each
 * ProgramParameterFormat helper on edge values.
 */
#include "data/ParameterDescriptorTables.h"
#include "data/ParameterFormatTable.h"
#include "data/ProgramData.h"
#include "data/ProgramParameterFormat.h"

#include <gtest/gtest.h>

#include <string>

using F = ProgramParameterFormat;

namespace
{
// Only the byte at offset differs from the default, so the text depends on that byte and the row's
// bit field; table 0 is the program table.
std::string formatWithByte(std::uint16_t row, size_t offset, std::uint8_t byte)
{
    x52718_data::ProgramData program;
    program.binary[offset] = byte;
    return formatProgramParameter(program.binary.data(), { 0, row });
}
} // namespace

TEST(ParameterTables, ProgramRowsReadTheirBitsFromTheTopAndClampBeforeLookup)
{
    struct Case { std::uint16_t row; size_t offset; std::uint8_t byte; const char* text; };
    // Row 20 reads the top two bits of byte 52: 0x90 reads 2 (SAW), 0x50 reads 1 (TRI) and 0x10
    // reads 0 (SQR), while 0xC0 reads 3 and is clamped to 2, SAW. Row 21 does the same with byte
    // 53, so 0xFF also clamps to SAW. Rows 22 and 23 clamp above their last name, which is why 79,
    // 0xFF and 250 repeat the top entry.
    const Case cases[] = {
        { 17, 64, 0xC8, "POLY" },  { 17, 64, 0xCB, "MONO" },   { 17, 64, 0x07, "SIDE CHAIN" },
        { 20, 52, 0x90, "SAW" },   { 20, 52, 0x50, "TRI" },    { 20, 52, 0x10, "SQR" },
        { 20, 52, 0xC0, "SAW" },   { 21, 53, 0x7F, "TRI" },    { 21, 53, 0xFF, "SAW" },
        { 22, 72, 0, "-- 00 --" }, { 22, 72, 16, "-- 16 --" }, { 22, 72, 17, "VCO1 PITCH" },
        { 22, 72, 71, "VOICEMODE DEPTH" }, { 22, 72, 78, "GATE TIME" }, { 22, 72, 79, "GATE TIME" },
        { 22, 72, 0xFF, "GATE TIME" },
        { 16, 96, 3, "Brass" },    { 16, 96, 200, "User" },
        { 18, 97, 0, "Global" },   { 18, 97, 5, "05" },        { 18, 97, 17, "16" },
        { 19, 98, 60, "C 4" },     { 19, 98, 200, "G 9" },
        { 23, 38, 23, "TUNE 24" }, { 23, 38, 139, "UserOctave6" }, { 23, 38, 250, "UserOctave6" },
        { 0, 4, 'Z', "Z" },        { 0, 4, 10, " " },          { 15, 19, 0xFF, "}" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.row) + " byte " + std::to_string(c.byte));
        EXPECT_EQ(formatWithByte(c.row, c.offset, c.byte), c.text);
    }
}

TEST(ParameterTables, AddressesOutsideTheProgramTableGiveEmptyText)
{
    const x52718_data::ProgramData program;
    // Table 1, row 24 and row 65535 all fall outside the program table and render as empty text.
    EXPECT_EQ(formatProgramParameter(program.binary.data(), { 1, 17 }), "");
    EXPECT_EQ(formatProgramParameter(program.binary.data(), { 0, 24 }), "");
    EXPECT_EQ(formatProgramParameter(program.binary.data(), { 0, 65535 }), "");

    // Without data every value reads 0 before clamping.
    EXPECT_EQ(formatProgramParameter(nullptr, { 0, 17 }), "POLY");
    EXPECT_EQ(formatProgramParameter(nullptr, { 0, 0 }), " ");
    EXPECT_EQ(formatProgramParameter(nullptr, { 0, 22 }), "-- 00 --");
}

TEST(ParameterTables, DefaultProgramShowsItsSettings)
{
    const x52718_data::ProgramData program;
    std::string name;
    // Rows 0 to 15 each render one character of bytes 4 to 19, so together they spell the
    // 16-character name field.
    for (std::uint16_t row = 0; row < 16; ++row)
        name += formatProgramParameter(program.binary.data(), { 0, row });
    EXPECT_EQ(name, "Init Program    ");
    EXPECT_EQ(formatProgramParameter(program.binary.data(), { 0, 17 }), "POLY"); // byte 64 = C8
    EXPECT_EQ(formatProgramParameter(program.binary.data(), { 0, 20 }), "SAW");  // byte 52 = 90
}

TEST(ParameterTables, RowsMatchTheirFormatsAndRanges)
{
    // Every row must be a single byte inside its record with its bit field in that byte. Its
    // format id must index the 25-entry format table. A named format must have a name for each
    // value from minimum to maximum. Sign extension is set exactly when the minimum is negative.
    const auto checkTable = [](const auto& table, size_t dataSize) {
        for (size_t i = 0; i < table.size(); ++i)
        {
            SCOPED_TRACE(table[i].name);
            const auto& d = table[i];
            EXPECT_EQ(d.byteCount, 1);
            EXPECT_LE(d.byteOffset + d.byteCount, dataSize);
            EXPECT_LE(d.firstBit + d.bitWidth, 8 * d.byteCount);
            ASSERT_GE(d.formatId, 0);
            ASSERT_LT(d.formatId, 25);
            const auto& format = ParameterFormatTable[(size_t) d.formatId];
            if (format.names != nullptr)
            {
                EXPECT_LT(size_t(d.maximum - d.minimum), format.nameCount);
            }
            EXPECT_EQ(d.signExtend != 0, d.minimum < 0);
        }
    };
    checkTable(ProgramParameterTable, 448);
    checkTable(GlobalParameterTable, 96);
    checkTable(TuneOctParameterTable, 36);
    checkTable(TuneScaleParameterTable, 384);

    EXPECT_STREQ(ProgramParameterTable[9].name, "Program Name 10");
    EXPECT_STREQ(ProgramParameterTable[9].shortName, "");
    // Row 18 has an aux callback returning 0; row 17 has none.
    EXPECT_EQ(ProgramParameterTable[18].auxCallback(), 0);
    EXPECT_EQ(ProgramParameterTable[17].auxCallback, nullptr);
    EXPECT_EQ(GlobalParameterTable[5].firstBit, 7);
    EXPECT_STREQ(TuneScaleParameterTable[191].name, "Cent-L");
    EXPECT_EQ(TuneScaleParameterTable[191].byteOffset, 191);
    EXPECT_STREQ(TuneOctParameterTable[33].shortName, "Note");
}

TEST(ParameterTables, NameLists)
{
    struct Case { int format; int index; const char* text; };
    // Format 23 lists named scales first and then TUNE numbers, without a space from TUNE100 on.
    // User scales and octaves start at 128, followed by TUNE numbers again up to the 256th entry.
    const Case cases[] = {
        { 16, 1, "Enable" },     { 17, 7, "SE/Voc" },     { 18, 4, "CHORD" },
        { 22, 25, "CROSS MOD DEPTH" }, { 22, 50, "-- 50 --" }, { 22, 77, "PITCH BEND" },
        { 23, 0, "Equal Temp" }, { 23, 5, "kirnberger" }, { 23, 19, "ZQJ006" },  { 23, 22, "QJ003" },
        { 23, 98, "TUNE 99" },   { 23, 99, "TUNE100" },   { 23, 127, "TUNE128" }, { 23, 128, "UserScale1" },
        { 23, 140, "TUNE141" },  { 23, 255, "TUNE256" },
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ParameterFormatTable[(size_t) c.format].names[c.index], c.text) << c.format << "/" << c.index;
    EXPECT_EQ(ParameterFormatTable[23].nameCount, 256u);
    EXPECT_EQ(ParameterFormatTable[22].nameCount, 79u);
}

TEST(ParameterTables, FormatTableRendersEachId)
{
    struct Case { int format; std::int16_t value; const char* text; };
    const Case cases[] = {
        { 1, 7, "07" },    { 3, 7, "007" },  { 5, 42, "00042" }, { 6, 7, "7" },   { 8, 10, "10" },
        { 9, -12, "-12" }, { 12, 5, "+05" }, { 13, 1, "001" },   { 14, 0, "001" }, { 14, 127, "128" },
        { 15, 65, "A" },   { 19, 16, "16" }, { 20, 61, "C#4" },  { 21, 3, "Invalid!" }, { 24, 1, "On" },
    };
    for (const auto& c : cases)
    {
        const auto& f = ParameterFormatTable[(size_t) c.format];
        ASSERT_NE(f.formatter, nullptr) << c.format;
        // A stored value passes through toDisplay first when the format has one, so format 14
        // shows 0 as 001 and 127 as 128; fromDisplay undoes it, mapping 5 to 4.
        EXPECT_EQ(f.formatter(f.toDisplay != nullptr ? f.toDisplay(c.value) : c.value), c.text) << c.format;
    }
    EXPECT_EQ(ParameterFormatTable[0].formatter, nullptr);
    EXPECT_EQ(ParameterFormatTable[0].names, nullptr);
    EXPECT_EQ(ParameterFormatTable[14].fromDisplay(5), 4);
}

TEST(ParameterFormatters, Cases)
{
    struct Case { std::string actual; std::string expected; };
    // zeroPadded pads the digits after the sign and never truncates (-7 at width 3 is -07, 1234 at
    // width 2 stays whole). signedPadded always shows a sign and at least two digits. character
    // uses the low byte, so 0x141 is A. midiChannel names 0 Global and gives empty text above 16.
    // noteName 60 is C 4 and 127 is G 9.
    const Case cases[] = {
        { F::zeroPadded(7, 3), "007" },     { F::zeroPadded(-7, 3), "-07" },   { F::zeroPadded(1234, 2), "1234" },
        { F::zeroPadded(0, 1), "0" },       { F::zeroPadded(-32768, 8), "-0032768" }, { F::zeroPadded(5, 0), "5" },
        { F::signedPadded(5), "+05" },      { F::signedPadded(0), "+00" },     { F::signedPadded(-12), "-12" },
        { F::signedPadded(123), "+123" },   { F::signedPadded(-5), "-05" },
        { F::character(0x141), "A" },       { F::character(32), " " },
        { F::midiChannel(0), "Global" },    { F::midiChannel(1), "01" },       { F::midiChannel(16), "16" },
        { F::midiChannel(17), "" },         { F::midiChannel(-1), "-1" },
        { F::noteName(0), "C -1" },         { F::noteName(11), "B -1" },       { F::noteName(60), "C 4" },
        { F::noteName(61), "C#4" },         { F::noteName(127), "G 9" },       { F::noteName(-1), "" },
        { F::waveName(0), "SQR" },          { F::waveName(1), "TRI" },         { F::waveName(2), "SAW" },
        { F::waveName(-1), "Invalid!" },
        { F::onOff(0), "Off" },             { F::onOff(-3), "On" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
    // plusOne and minusOne wrap at the signed 16-bit limits.
    EXPECT_EQ(F::plusOne(32767), -32768);
    EXPECT_EQ(F::minusOne(-32768), 32767);
}
