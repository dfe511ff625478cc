// The pitch values of a Scala scale file as the file layer reads them: where blanks may stand
// inside a value, and what on its line is not part of it.

#include "files/ScalaDataImporter.h"
#include "files/ScalaTuningTarget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using x52718_file::ScalaDataImporter;

namespace
{
// An octave slot that takes every import, so that the reading alone decides the result.
struct OctaveSlot : x52718_file::ScalaTuningTarget
{
    OctaveSlot() : previous(get()) { set(this); }
    ~OctaveSlot() override { set(previous); }

    juce::uint8 selectedTuningSlot() const override { return 0; }
    void storeImportedTuning(juce::uint8, const juce::uint8*, const juce::uint8*) override { ++stores; }

    ScalaTuningTarget* previous;
    int stores = 0;
};

double ratio(double n, double d) { return 12.0 * std::log2(n / d); }

int readScaleText(const std::string& text)
{
    juce::MemoryInputStream stream(text.data(), text.size(), false);
    return ScalaDataImporter::readScale(stream);
}
} // namespace

TEST(ScalaPitchValues, BlanksInsideAValueAreSkippedAndTextAfterItIsIgnored)
{
    struct Case
    {
        const char* line;
        double semitones;
    };
    const Case cases[] = {
        { "3/ 2", ratio(3, 2) },
        { "3 /2", ratio(3, 2) },
        { "3 / 2", ratio(3, 2) },
        { "3/  2 ! fifth", ratio(3, 2) },
        { " 3/2", ratio(3, 2) },
        { "- 3/2", -ratio(3, 2) },
        { "3/2 comment", ratio(3, 2) },
        { "3/2 7", ratio(3, 2) },
        { "3/2   ", ratio(3, 2) },
        { "701.955 c", 7.01955 },
        { "701.955 cents", 7.01955 },
        { "1200.000 2/1", 12.0 }, // cents, then the same interval as a ratio
        { "2 octaves", 12.0 },
        { "2 ... octave", 12.0 },
    };
    ScalaDataImporter::resetKeyboardMapping();
    OctaveSlot slot;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        // A two-note scale: the value, then a period on the next line, which must not be lost.
        ASSERT_EQ(readScaleText("description\n2\n" + std::string(c.line) + "\n3/1\n"), 0);
        EXPECT_EQ(ScalaDataImporter::noteCount, 2);
        EXPECT_NEAR(ScalaDataImporter::pitches[0], c.semitones, 1e-4);
        EXPECT_NEAR(ScalaDataImporter::pitches[1], ratio(3, 1), 1e-4);
    }
    EXPECT_EQ(slot.stores, (int) std::size(cases));

    // Blanks after the last value of a file that ends without a line end.
    ASSERT_EQ(readScaleText("description\n1\n3/ 2  "), 0);
    EXPECT_NEAR(ScalaDataImporter::pitches[0], ratio(3, 2), 1e-4);
}
