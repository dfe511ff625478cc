#include "app/CQVWClipboard.h"
#include "platform/ClipboardCarrier.h"
#include "platform/MemoryClipboardCarrier.h"
#include "tests/support/TestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
const juce::String programType = "x52718_ProgramData";

juce::MemoryBlock sampleBytes(size_t size)
{
    juce::MemoryBlock block(size);
    juce::Random random(static_cast<juce::int64>(size));
    for (size_t i = 0; i < size; ++i)
        block[i] = (char) random.nextInt(256);
    return block;
}

const juce::MemoryBlock untouched("unchanged", 9);

// Compared as strings: juce::MemoryBlock's own comparison of empty blocks is undefined behaviour.
std::string bytesOf(const juce::MemoryBlock& block)
{
    return block.isEmpty() ? std::string() : std::string(static_cast<const char*>(block.getData()), block.getSize());
}
} // namespace

TEST(ProgramClipboard, BytesComeBackAsTheyWentIncludingZeroBytesAndEmptyData)
{
    platform::MemoryClipboardCarrier carrier;
    for (size_t size : { (size_t) 0, (size_t) 1, (size_t) 2, (size_t) 3, (size_t) 560, (size_t) 4096 })
    {
        const auto bytes = sampleBytes(size);
        CQVWClipboard clipboard;
        clipboard.setData(programType, bytes.getData(), bytes.getSize());

        juce::MemoryBlock read = untouched;
        ASSERT_TRUE(clipboard.getData(programType, read)) << size;
        EXPECT_EQ(bytesOf(read), bytesOf(bytes)) << size;
    }
    EXPECT_TRUE(carrier.getText().startsWith(programType + "\n")) << "a marker line names the type";
}

TEST(ProgramClipboard, ForeignOrDamagedContentsReadAsNothingAndLeaveTheBlockAlone)
{
    platform::MemoryClipboardCarrier carrier;
    const auto bytes = sampleBytes(40);
    CQVWClipboard clipboard;
    clipboard.setData(programType, bytes.getData(), bytes.getSize());
    const auto good = carrier.getText();
    const auto payload = good.fromFirstOccurrenceOf("\n", false, false).trim();

    const juce::String texts[] = {
        "",
        "just some text someone copied",
        programType,                                              // no line end, no payload
        "x52718_ProgramDataExtra\n" + payload,                   // another type
        "X52718_PROGRAMDATA\n" + payload,                        // types are exact
        " " + good,                                               // not at the line's start
        programType + "\n" + payload.dropLastCharacters(1),       // truncated
        programType + "\n" + payload + "@@",                      // junk after the data
        programType + "\n" + payload.replaceSection(4, 1, "*"),   // a foreign character
        programType + "\nQQ=A\n",                                 // padding in the middle
        programType + "\n=\n",
        juce::String::repeatedString("\n", 3),
    };
    for (const auto& text : texts)
    {
        carrier.setText(text);
        juce::MemoryBlock read = untouched;
        EXPECT_FALSE(clipboard.getData(programType, read)) << text;
        EXPECT_EQ(bytesOf(read), bytesOf(untouched)) << text;
    }

    // Line ends changed to CR LF on the way (as some clipboard tools do) still read.
    carrier.setText(good.replace("\n", "\r\n"));
    juce::MemoryBlock read;
    EXPECT_TRUE(clipboard.getData(programType, read));
    EXPECT_EQ(bytesOf(read), bytesOf(bytes));
}

TEST(ProgramClipboard, TravelsThroughTheDesktopClipboard)
{
    // No carrier installed: the system clipboard of the (virtual) display is used.
    const svtn_test::DesktopClipboardLock desktopClipboard;
    ASSERT_TRUE(desktopClipboard.acquired());
    ASSERT_EQ(platform::ClipboardCarrier::install(nullptr), nullptr);
    const auto bytes = sampleBytes(448);
    CQVWClipboard clipboard;
    clipboard.setData(programType, bytes.getData(), bytes.getSize());
    EXPECT_TRUE(juce::SystemClipboard::getTextFromClipboard().startsWith(programType));

    juce::MemoryBlock read;
    ASSERT_TRUE(clipboard.getData(programType, read));
    EXPECT_EQ(bytesOf(read), bytesOf(bytes));

    // Plain text put there by anybody else is not a program.
    juce::SystemClipboard::copyTextToClipboard("Hello");
    juce::MemoryBlock other = untouched;
    EXPECT_FALSE(clipboard.getData(programType, other));
    EXPECT_EQ(bytesOf(other), bytesOf(untouched));
}
