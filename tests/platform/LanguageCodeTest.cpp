#include "platform/LanguageCode.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

using svtn_test::ScopedEnvironment;

// The language of the texts, from the locale variables as the C library orders them.
TEST(LocalisedTexts, LanguageCodeComesFromTheLocaleVariablesInOrder)
{
    const struct { const char* all; const char* messages; const char* lang; const char* expected; } cases[] = {
        { "ja_JP.UTF-8", "de_DE", "fr_FR", "ja" },
        { "", "de_DE.UTF-8", "fr_FR", "de" },
        { nullptr, nullptr, "fr_FR.UTF-8", "fr" },
        { nullptr, nullptr, "EN", "en" },
        { nullptr, nullptr, "C.UTF-8", "c" },
        { nullptr, nullptr, nullptr, "" },
        // A value that is not UTF-8 names no locale: it counts as unset.
        { "ja_JP.\xE9", nullptr, "fr_FR.UTF-8", "fr" },
        { nullptr, "\xC0\xAF", "\xFF", "" },
    };
    for (const auto& c : cases)
    {
        ScopedEnvironment all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        EXPECT_EQ(platform::getLanguageCode(), c.expected) << (c.lang != nullptr ? c.lang : "(unset)");
    }
}
