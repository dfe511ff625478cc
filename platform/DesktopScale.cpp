#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "platform/DesktopScale.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace platform
{
namespace
{
// A scale outside this range is a mistake, not a desktop.
bool usable(double scale)
{
    return scale >= 0.5 && scale <= 8.0;
}

juce::String readXResources()
{
    auto* windowSystem = juce::XWindowSystem::getInstance();
    ::Display* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return {};
    auto* x = juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;
    const auto root = x->xRootWindow(display, x->xDefaultScreen(display));
    juce::XWindowSystemUtilities::GetXProperty property(display, root, XA_RESOURCE_MANAGER, 0, 64 * 1024, false, XA_STRING);
    if (! property.success || property.data == nullptr || property.actualFormat != 8)
        return {};
    return juce::String::fromUTF8(reinterpret_cast<const char*>(property.data), (int) property.numItems);
}
} // namespace

std::optional<double> desktopScaleFrom(const char* gdkScale, const juce::String& xResources)
{
    if (gdkScale != nullptr && *gdkScale != 0)
    {
        const juce::String text(gdkScale);
        const auto scale = text.trim().getDoubleValue();
        if (text.trim().containsOnly("0123456789.") && usable(scale))
            return scale;
    }
    for (const auto& line : juce::StringArray::fromLines(xResources))
    {
        const auto trimmed = line.trim();
        if (! trimmed.startsWith("Xft.dpi:"))
            continue;
        const auto value = trimmed.fromFirstOccurrenceOf(":", false, false).trim();
        const auto dpi = value.getDoubleValue();
        if (value.containsOnly("0123456789.") && dpi > 0.0 && usable(dpi / 96.0))
            return dpi / 96.0;
    }
    return std::nullopt;
}

void followDesktopScale()
{
    const auto wanted = desktopScaleFrom(std::getenv("GDK_SCALE"), readXResources());
    if (! wanted.has_value())
        return;
    auto& desktop = juce::Desktop::getInstance();
    const auto* display = desktop.getDisplays().getPrimaryDisplay();
    const double found = display != nullptr && display->scale > 0.0 ? display->scale / desktop.getGlobalScaleFactor() : 1.0;
    desktop.setGlobalScaleFactor((float) (*wanted / found));
}
} // namespace platform
