#include "base/Utf8Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The framework's string made from UTF-8 bytes, by every way of making one: each well-formed
// sequence is kept, each ill-formed part becomes one U+FFFD, and nothing is read or written
// outside the bytes given or the string made (the sanitizer build fails on either).
namespace
{
const std::string replacement = "\xEF\xBF\xBD";

// The bytes in an allocation of their own and exactly their size, without a terminator for the
// ways that take a length: a read past them is a read past the allocation.
std::unique_ptr<char[]> exactCopy(const std::string& bytes, bool terminated)
{
    auto copy = std::make_unique<char[]>(bytes.size() + (terminated ? 1 : 0));
    std::copy(bytes.begin(), bytes.end(), copy.get());
    if (terminated)
        copy[bytes.size()] = 0;
    return copy;
}

std::string bytesOf(const juce::String& text)
{
    return text.toStdString();
}

// The string made from the bytes by each way, named.
std::vector<std::pair<const char*, juce::String>> madeEachWay(const std::string& bytes)
{
    const auto terminated = exactCopy(bytes, true);
    const auto bare = exactCopy(bytes, false);
    const auto* start = terminated.get();
    juce::String appended("<");
    appended += start;
    juce::String appendedString("<");
    appendedString += juce::String(juce::CharPointer_UTF8(start));
    return {
        { "String (CharPointer_UTF8)", juce::String(juce::CharPointer_UTF8(start)) },
        { "fromUTF8 without a length", juce::String::fromUTF8(start) },
        { "fromUTF8 with a length", juce::String::fromUTF8(bare.get(), (int) bytes.size()) },
        { "start and end", juce::String(juce::CharPointer_UTF8(bare.get()), juce::CharPointer_UTF8(bare.get() + bytes.size())) },
        { "character limit", juce::String(juce::CharPointer_UTF8(start), (size_t) 1000) },
        { "std::string", juce::String(bytes) },
        { "StringRef", juce::String(juce::StringRef(start)) },
        { "+= bytes", appended.substring(1) },
        { "+= string", appendedString.substring(1) },
    };
}

TEST(TextFromUtf8Bytes, IllFormedPartsBecomeOneReplacementEachAndTheRestIsKept)
{
    const struct
    {
        std::string bytes;
        std::string text;
    } cases[] = {
        { "\xE0", replacement },
        { "voil\xE0/bin:/usr/bin", "voil" + replacement + "/bin:/usr/bin" },
        { "\x80", replacement },
        { "\xFF", replacement },
        { "\xC0\xAF", replacement + replacement },                                     // overlong '/', not '/'
        { "\xED\xA0\x80", replacement + replacement + replacement },                   // a surrogate
        { "\xF0\x9F\x98", replacement },                                               // cut at the end
        { "\xF0\x9F\x98x", replacement + "x" },                                        // cut in the middle
        { "a\xE0", "a" + replacement },                                                // a lead byte last
        { "\xF4\x90\x80\x80", replacement + replacement + replacement + replacement }, // above U+10FFFF
        { "\xF0\x80\x80\x80", replacement + replacement + replacement + replacement }, // overlong zero
        { "\xE1\x80!", replacement + "!" },                                            // cut, then more
        { "caf\xC3\xA9 \xE3\x83\x84 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", "caf\xC3\xA9 \xE3\x83\x84 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF" },
        { "", "" },
    };
    for (const auto& c : cases)
    {
        for (const auto& [way, text] : madeEachWay(c.bytes))
        {
            SCOPED_TRACE(std::string(way) + ": " + data::utf8::readable(c.bytes.data(), c.bytes.size()).toStdString());
            EXPECT_EQ(bytesOf(text), c.text);
            EXPECT_EQ(text.getNumBytesAsUTF8(), c.text.size());
            EXPECT_EQ((size_t) text.length(), (size_t) juce::String::fromUTF8(c.text.data(), (int) c.text.size()).length());
        }
    }
    // A character limit counts a replacement as one character.
    EXPECT_EQ(bytesOf(juce::String(juce::CharPointer_UTF8("\xC0\xAF"
                                                          "abc"),
                                   3)),
              replacement + replacement + "a");
}

// Bytes drawn from the lead and continuation bytes of every length, the bounds of the ranges and
// ASCII: whatever comes out is well-formed UTF-8, the same by every way, and its measures agree.
TEST(TextFromUtf8Bytes, AnyBytesGiveWellFormedTextTheSameByEveryWay)
{
    const unsigned char alphabet[] = { 'a', '/', 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF,
                                       0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xF8, 0xFE, 0xFF };
    juce::Random random(61);
    for (int round = 0; round < 3000; ++round)
    {
        std::string bytes;
        const int length = random.nextInt(13);
        for (int i = 0; i < length; ++i)
            bytes += (char) alphabet[random.nextInt((int) sizeof(alphabet))];

        const auto made = madeEachWay(bytes);
        const auto expected = bytesOf(made.front().second);
        SCOPED_TRACE(data::utf8::readable(bytes.data(), bytes.size()).toStdString());
        EXPECT_TRUE(data::utf8::isValid(expected.data(), expected.size()));
        if (data::utf8::isValid(bytes.data(), bytes.size()))
        {
            EXPECT_EQ(expected, bytes);
        }
        for (const auto& [way, text] : made)
        {
            EXPECT_EQ(bytesOf(text), expected) << way;
            EXPECT_EQ(text.getNumBytesAsUTF8(), expected.size()) << way;
        }
    }
}
} // namespace
