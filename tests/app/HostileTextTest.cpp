#include "app/CQVWClipboard.h"
#include "app/PreferencesData.h"
#include "platform/ClipboardCarrier.h"
#include "platform/MemoryClipboardCarrier.h"
#include "tests/support/IsolatedRun.h"
#include "tests/support/TestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <string>

using x52718_preferences::PreferencesData;

namespace
{
const juce::String programClipboardType = "x52718_ProgramData";

// A string holding the bytes as they are, the way the framework hands over another program's
// clipboard text: copied without a check.
juce::String uncheckedText(const std::string& bytes)
{
    return juce::String(juce::CharPointer_UTF8(bytes.data()), juce::CharPointer_UTF8(bytes.data() + bytes.size()));
}

// Clipboard texts that are not UTF-8. The first would read as a program if its overlong line
// end were taken for one.
const std::string notUtf8[] = {
    programClipboardType.toStdString() + "\xc0\x8a" + "QUJD\n",
    programClipboardType.toStdString() + "\nQUJD\n\xe2\x82",
    programClipboardType.toStdString() + "\nQUJD\xc3\n",
    "\xff" + programClipboardType.toStdString() + "\nQUJD\n",
};

bool readsAsProgram()
{
    juce::MemoryBlock read("unchanged", 9);
    const auto found = CQVWClipboard().getData(programClipboardType, read);
    return found || read.toString() != "unchanged";
}
} // namespace

TEST(HostileText, ClipboardTextThatIsNotUtf8IsIgnored)
{
    platform::MemoryClipboardCarrier carrier;
    for (const auto& bytes : notUtf8)
    {
        carrier.setText(uncheckedText(bytes));
        EXPECT_FALSE(readsAsProgram()) << (&bytes - notUtf8);
    }
    carrier.setText(uncheckedText(programClipboardType.toStdString() + "\nQUJD\n"));
    EXPECT_TRUE(readsAsProgram()) << "the same text in UTF-8 is a program";
}

// Another program owns the desktop clipboard and serves bytes that are not UTF-8.
TEST(HostileText, DesktopClipboardTextFromAnotherProgramThatIsNotUtf8IsIgnored)
{
    const svtn_test::DesktopClipboardLock desktopClipboard;
    ASSERT_TRUE(desktopClipboard.acquired());
    ASSERT_EQ(platform::ClipboardCarrier::install(nullptr), nullptr);
    svtn_test::ScopedTempFolder temp;
    for (const auto& bytes : notUtf8)
    {
        const auto source = temp.file("clip.bin");
        ASSERT_TRUE(source.replaceWithData(bytes.data(), bytes.size()));
        const juce::String ours = "owned by the tests";
        juce::SystemClipboard::copyTextToClipboard(ours);
        juce::ChildProcess xclip;
        ASSERT_TRUE(xclip.start(juce::StringArray { "xclip", "-quiet", "-selection", "clipboard", "-target", "UTF8_STRING",
                                                    "-in", source.getFullPathName() },
                                0));
        // A loaded machine can take seconds to start xclip and let it take the clipboard.
        ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return juce::SystemClipboard::getTextFromClipboard() != ours; }, 30000))
            << "xclip took the clipboard";
        EXPECT_FALSE(readsAsProgram()) << (&bytes - notUtf8);
        xclip.kill();
    }
}

// The preferences file is read at every start: an instruction before text once kept the
// application from ever starting again.
TEST(HostileText, PreferencesWithAnInstructionBeforeTextOpen)
{
    delete PreferencesData::getInstanceWithoutCreating();
    const auto file = PreferencesData::getPreferencesFile();
    const std::string texts[] = {
        "<PreferencesData><?p?>x<ProgramListHeight Value=\"30\"/></PreferencesData>",
        "<PreferencesData><ProgramListHeight Value=\"30\"/><?p?>\xe2\x82</PreferencesData>",
    };
    // The second is damaged: the setting before the damage is still read.
    const int expected[] = { 30, 30 };
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(file.replaceWithData(texts[i].data(), texts[i].size()));
        const auto outcome = svtn_test::runIsolated(
            [] {
                const auto height = PreferencesData::getInstance()->getInt("ProgramListHeight", 25);
                return height;
            });
        EXPECT_TRUE(outcome.finished && outcome.result == expected[i]) << i << ": " << outcome.describe();
    }
    file.deleteFile();
}
