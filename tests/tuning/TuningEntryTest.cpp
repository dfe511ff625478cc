// The key of the tuning editor as a note and cent pair and as the three bytes of a tuning entry.

#include "tuning/TuningEntry.h"

#include <gtest/gtest.h>

#include <array>

using TuningEditor::TuningEntry;

namespace
{
using Bytes = std::array<juce::uint8, 3>;

struct WorkedEntry
{
    bool octave;
    int note;
    int cent;   // as typed
    Bytes bytes;
    int shownCent; // what the key shows afterwards
};

// What the editor does with a typed pair: a negative cent cannot sit on the lowest note.
Bytes write(bool octave, int note, int cent)
{
    if (note == TuningEntry::lowestNote(octave) && cent < 0)
        cent = 0;
    Bytes bytes { 0x11, 0x22, 0x33 };
    const bool negative = TuningEntry::writeCent(bytes.data(), cent);
    TuningEntry::writeNote(bytes.data(), note, negative, octave);
    return bytes;
}
} // namespace

TEST(TuningEntry, WorkedPairsWriteTheirBytesAndReadBackAsWritten)
{
    const WorkedEntry cases[] = {
        { false, 60, 0, { 0x3C, 0x00, 0x00 }, 0 },
        { false, 60, -50, { 0x3B, 0x40, 0x00 }, -50 },
        { false, 60, 49, { 0x3C, 0x3E, 0x5C }, 49 },
        { false, 60, -1, { 0x3B, 0x7E, 0x5C }, -1 },
        { false, 0, -30, { 0x00, 0x00, 0x00 }, 0 },
        { false, 127, -50, { 0x7E, 0x40, 0x00 }, -50 },
        { true, -12, -30, { 0x74, 0x00, 0x00 }, 0 },
        { true, 0, -1, { 0x7F, 0x7E, 0x5C }, -1 },
        { true, 5, -20, { 0x04, 0x66, 0x33 }, -20 },
        { true, 11, 25, { 0x0B, 0x20, 0x00 }, 25 },
        { true, 23, 49, { 0x17, 0x3E, 0x5C }, 49 },
        { true, -11, -50, { 0x74, 0x40, 0x00 }, -50 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.octave ? "octave " : "scale ") << c.note << ", " << c.cent);
        EXPECT_EQ(write(c.octave, c.note, c.cent), c.bytes);

        const auto shown = TuningEntry::read(c.bytes.data(), c.octave);
        EXPECT_EQ(shown.note, c.note);
        EXPECT_EQ(shown.cent, c.shownCent);
        EXPECT_EQ(shown.negativeCent, c.shownCent < 0);
    }
}

TEST(TuningEntry, OtherFractionsShowTheNearestWholeCent)
{
    struct Case
    {
        bool octave;
        Bytes bytes;
        int note;
        int cent;
    } cases[] = {
        { false, { 0x3C, 0x00, 0x64 }, 60, 1 },   // fraction 100: 0.61 cent
        { false, { 0x3C, 0x3F, 0x2E }, 60, 49 },  // fraction 8110: just below 49.5 cents ...
        { false, { 0x3C, 0x3F, 0x2F }, 61, -50 }, // ... 8111 rounds to 50: the next note shows
        { false, { 0x3C, 0x7F, 0x7F }, 61, 0 },
        { false, { 0x7F, 0x7F, 0x7F }, 127, 0 },  // 128 clamped to the box's range
        { false, { 0x7F, 0x00, 0x00 }, 127, 0 },
        { true, { 0x7F, 0x7F, 0x7F }, 0, 0 },     // -1 plus the next note up
        { true, { 0x40, 0x00, 0x00 }, -12, 0 },   // -64 clamped
        { true, { 0x3F, 0x00, 0x00 }, 23, 0 },    // 63 clamped
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.bytes[0]) << " " << int(c.bytes[1]) << " "
                                        << int(c.bytes[2]) << (c.octave ? " octave" : " scale"));
        const auto shown = TuningEntry::read(c.bytes.data(), c.octave);
        EXPECT_EQ(shown.note, c.note);
        EXPECT_EQ(shown.cent, c.cent);
    }
}

TEST(TuningEntry, WritesTouchOnlyTheirOwnBytes)
{
    Bytes bytes { 0x3C, 0x12, 0x34 };
    TuningEntry::writeNote(bytes.data(), 62, false, false);
    EXPECT_EQ(bytes, (Bytes { 0x3E, 0x12, 0x34 }));

    EXPECT_FALSE(TuningEntry::writeCent(bytes.data(), 25));
    EXPECT_EQ(bytes, (Bytes { 0x3E, 0x20, 0x00 }));

    // Every cent a box can show reads back as itself, in both modes, on any note but the lowest.
    for (const bool octave : { false, true })
        for (int cent = TuningEntry::lowestCent; cent <= TuningEntry::highestCent; ++cent)
        {
            const auto written = write(octave, 7, cent);
            const auto shown = TuningEntry::read(written.data(), octave);
            EXPECT_EQ(shown.cent, cent) << (octave ? "octave" : "scale");
            EXPECT_EQ(shown.note, 7) << cent;
        }
}
