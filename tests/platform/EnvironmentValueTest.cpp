#include "platform/EnvironmentValue.h"
#include "platform/UserConfigFolder.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

using svtn_test::ScopedEnvironment;

// A value of the environment is text only when it is UTF-8; a list keeps its entries that are.
TEST(EnvironmentValue, BytesThatAreNotUtf8AreNoTextAndLeaveTheOtherEntriesOfAList)
{
    const struct
    {
        const char* bytes; // nullptr: not set
        bool text;
        const char* shown;
        juce::StringArray entries;
        std::optional<juce::File> folder;
    } cases[] = {
        { nullptr, false, "", {}, std::nullopt },
        { "", true, "", { "" }, std::nullopt },
        { "/usr/bin", true, "/usr/bin", { "/usr/bin" }, juce::File("/usr/bin") },
        { "relative", true, "relative", { "relative" }, std::nullopt },
        // A ".." goes up from where the kernel got to: from no folder, no folder.
        { "/usr/./bin/..", true, "/usr/./bin/..", { "/usr/./bin/.." }, juce::File("/usr") },
        { "/no/such/folder/../bin", true, "/no/such/folder/../bin", { "/no/such/folder/../bin" }, juce::File() },
        { "/home/voil\xE0/bin:/usr/bin", false, "/home/voil\\xE0/bin:/usr/bin", { "/usr/bin" }, juce::File() },
        { "\xC0\xAF:/bin::\xED\xA0\x80", false, "\\xC0\\xAF:/bin::\\xED\\xA0\\x80", { "/bin", "" }, std::nullopt },
        { "/caf\xC3\xA9:\xF0\x9F\x98", false, "/caf\xC3\xA9:\\xF0\\x9F\\x98", { juce::String::fromUTF8("/caf\xC3\xA9") }, juce::File() },
        { "\x80\xFF", false, "\\x80\\xFF", {}, std::nullopt },
    };
    for (const auto& c : cases)
    {
        const ScopedEnvironment variable("SVTN_TEST_VALUE", c.bytes);
        const platform::EnvironmentValue value("SVTN_TEST_VALUE");
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(value.isSet(), c.bytes != nullptr);
        EXPECT_EQ(value.isText(), c.text);
        EXPECT_EQ(value.textOrEmpty(), c.text ? juce::String::fromUTF8(c.bytes) : juce::String());
        EXPECT_EQ(value.shown(), juce::String::fromUTF8(c.shown));
        EXPECT_EQ(value.textEntries(':'), c.entries);
        EXPECT_EQ(value.absoluteFolder(), c.folder);
    }
}

// A leading "~" is the home folder; where there is none, the name names nothing rather than a
// name at the root.
TEST(EnvironmentValue, ALeadingTildeIsTheHomeFolderAndWithoutOneNoName)
{
    const struct
    {
        const char* home;
        const char* name;
        std::optional<juce::String> expected;
    } cases[] = {
        { "/srv/someone", "~", juce::String("/srv/someone") },
        { "/srv/someone", "~/x.svtnlib", juce::String("/srv/someone/x.svtnlib") },
        { "/srv/someone", "~x.svtnlib", juce::String("~x.svtnlib") },
        { "/srv/someone", "a/~/b", juce::String("a/~/b") },
        { "/home/voil\xE0", "~/x.svtnlib", std::nullopt },
        { "/home/voil\xE0", "x.svtnlib", juce::String("x.svtnlib") },
    };
    for (const auto& c : cases)
    {
        const ScopedEnvironment home("HOME", c.home);
        SCOPED_TRACE(juce::String(c.name) + " with HOME " + juce::String::fromUTF8(c.home).quoted());
        EXPECT_EQ(platform::withHomeFolder(c.name), c.expected);
    }
}
