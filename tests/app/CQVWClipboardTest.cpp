#include "app/CQVWClipboard.h"
#include "platform/ClipboardCarrier.h"
#include "platform/MemoryClipboardCarrier.h"
#include "platform/WindowSystemFlush.h"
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

namespace
{
// tests/scripts/stand_in_clipboard_owner.py: another program that takes CLIPBOARD and answers
// every request as its mode says.
class StandInOwner
{
public:
    explicit StandInOwner(const juce::String& mode)
    {
        started = process.start(svtn_test::standInCommand("stand_in_clipboard_owner.py", { mode, "60" }));
    }
    ~StandInOwner() { process.kill(); }

    // Whether it owns CLIPBOARD now: it says so before anything else.
    bool owns()
    {
        char said[7] = {};
        return started && process.readProcessOutput(said, 6) == 6 && juce::String(said) == "owned\n";
    }

    // Ends it; the requests it had, one for each read that asked it.
    int requests()
    {
        process.kill();
        juce::StringArray lines;
        lines.addLines(process.readAllProcessOutput());
        int count = 0;
        for (const auto& line : lines)
            count += line.startsWith("request ") ? 1 : 0;
        return count;
    }

private:
    juce::ChildProcess process;
    bool started = false;
};
} // namespace

// Another program took CLIPBOARD after the copy, which the framework also left on PRIMARY:
// whatever that program answers, nothing of the type is read, never the older copy.
TEST(ProgramClipboard, AClipboardOwnerThatGivesNoTextReadsAsNothingNeverAsTheCopyOnPrimary)
{
    const svtn_test::DesktopClipboardLock desktopClipboard;
    ASSERT_TRUE(desktopClipboard.acquired());
    ASSERT_EQ(platform::ClipboardCarrier::install(nullptr), nullptr);
    const auto bytes = sampleBytes(448);
    CQVWClipboard clipboard;
    for (const juce::String mode : { "refuse", "incr", "oversize", "silent" })
    {
        SCOPED_TRACE(mode);
        clipboard.setData(programType, bytes.getData(), bytes.getSize());
        // The copy's claim reaches the X server before the other program's (in the application
        // the message loop sends it at once).
        platform::flushWindowSystem();
        StandInOwner owner(mode);
        ASSERT_TRUE(owner.owns());
        if (mode == "refuse")
        {
            EXPECT_TRUE(juce::SystemClipboard::getTextFromClipboard().startsWith(programType))
                << "the framework's own read takes the copy from PRIMARY";
        }

        juce::MemoryBlock read = untouched;
        const auto start = juce::Time::getMillisecondCounter();
        EXPECT_FALSE(clipboard.getData(programType, read));
        EXPECT_LT(juce::Time::getMillisecondCounter() - start, 5000u) << "the wait is bounded";
        EXPECT_EQ(bytesOf(read), bytesOf(untouched));
        if (mode != "silent")
            continue;

        // Reads made before the message loop turns to posted messages (the presses that came
        // during the wait) do not ask the owner that never answered again; a later one does.
        EXPECT_FALSE(clipboard.getData(programType, read));
        EXPECT_FALSE(clipboard.getData(programType, read));
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
        EXPECT_FALSE(clipboard.getData(programType, read));
        EXPECT_EQ(owner.requests(), 2);
    }

    // With nothing owning CLIPBOARD (the owner has quit), nothing either.
    juce::MemoryBlock read = untouched;
    EXPECT_FALSE(clipboard.getData(programType, read));
    EXPECT_EQ(bytesOf(read), bytesOf(untouched));
}
