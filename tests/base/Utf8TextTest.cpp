#include "base/Utf8Text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
struct ReadableCase
{
    std::string bytes;
    const char* shown; // as UTF-8
};

// What a user is shown for a name whose bytes may not be text: nothing is dropped and nothing is
// read past, whatever the bytes.
TEST(Utf8TextTest, ReadableKeepsTextAndEscapesEveryOtherByte)
{
    const ReadableCase cases[] = {
        { "plain.svtnlib", "plain.svtnlib" },
        { "caf\xC3\xA9.svtnlib", "caf\xC3\xA9.svtnlib" },          // well-formed é
        { "caf\xE9.svtnlib", "caf\\xE9.svtnlib" },                 // Latin-1 é
        { "voil\xE0 et voici", "voil\\xE0 et voici" },             // a lead byte before a blank
        { std::string("a\0b", 3), "a\\x00b" },                     // a zero inside
        { "line\nbreak\t\x7F", "line\\x0Abreak\\x09\\x7F" },       // control characters
        { "\xED\xA0\x80", "\\xED\\xA0\\x80" },                     // an encoded surrogate
        { "\xC0\xAF", "\\xC0\\xAF" },                              // an overlong slash
        { "end\xE2\x82", "end\\xE2\\x82" },                        // cut off at the end
        { "\xF0\x9F\x8E\xB9 keys", "\xF0\x9F\x8E\xB9 keys" },      // four bytes
    };
    for (const auto& c : cases)
    {
        const auto shown = data::utf8::readable(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(shown.toStdString(), std::string(c.shown)) << c.shown;
        EXPECT_TRUE(data::utf8::isValid(shown.toRawUTF8(), std::strlen(shown.toRawUTF8())));
    }
}

TEST(Utf8TextTest, DecodeRefusesMalformedBytesAndLeavesTheTextAlone)
{
    juce::String text("kept");
    for (const std::string bytes : { "caf\xE9", "\x80", "\xE0 x", "\xF4\x90\x80\x80" })
    {
        EXPECT_FALSE(data::utf8::decode(bytes.data(), bytes.size(), text)) << bytes;
        EXPECT_EQ(text, "kept");
    }
    const std::string good = "caf\xC3\xA9";
    ASSERT_TRUE(data::utf8::decode(good.data(), good.size(), text));
    EXPECT_EQ(text, juce::String(juce::CharPointer_UTF8(good.c_str())));
}
} // namespace
