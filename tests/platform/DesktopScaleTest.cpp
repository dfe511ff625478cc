#include "platform/DesktopScale.h"

#include <gtest/gtest.h>

// The desktop's scale as GTK programs read it: GDK_SCALE first, then Xft.dpi of the X resources.
TEST(DesktopScale, GdkScaleThenXftDpiElseNothing)
{
    const juce::String resources = "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n";
    struct Case
    {
        const char* gdkScale;
        juce::String resources;
        std::optional<double> expected;
    };
    const Case cases[] = {
        { nullptr, {}, std::nullopt },
        { nullptr, resources, 2.0 },
        { nullptr, "Xft.dpi: 144", 1.5 },
        { "3", resources, 3.0 },
        { "", resources, 2.0 },
        { "two", resources, 2.0 },   // not a number: the X resources decide
        { "-2", resources, 2.0 },
        { "0", {}, std::nullopt },
        { nullptr, "Xft.dpi: 0", std::nullopt },
        { nullptr, "Xft.dpi: lots", std::nullopt },
        { nullptr, "Xft.dpi: 96000", std::nullopt },
        { nullptr, "Xcursor.size: 48\n!Xft.dpi: 192", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::desktopScaleFrom(c.gdkScale, c.resources), c.expected)
            << (c.gdkScale != nullptr ? c.gdkScale : "(unset)") << " | " << c.resources;
}
