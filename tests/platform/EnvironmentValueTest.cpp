#include "platform/EnvironmentValue.h"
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
