// Works out the scale the desktop asks for and applies it to the framework. readXResources copies
// the root window's RESOURCE_MANAGER text and keeps only its UTF-8 lines. desktopScaleFrom takes
// GDK_SCALE, else Xft.dpi over 96, and accepts only plain digits and dots within 0.5 to 8.
// followDesktopScale then sets the global scale factor so that the screen scale the framework
// found, times that factor, gives the wanted value.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "platform/DesktopScale.h"

#include "base/Utf8Text.h"
#include "platform/EnvironmentValue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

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
    // With no display there are no resources, and the empty text leaves GDK_SCALE alone to decide.
    if (display == nullptr)
        return {};
    auto* x = juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;
    const auto root = x->xRootWindow(display, x->xDefaultScreen(display));
    juce::XWindowSystemUtilities::GetXProperty property(display, root, XA_RESOURCE_MANAGER, 0, 64 * 1024, false, XA_STRING);
    if (! property.success || property.data == nullptr || property.actualFormat != 8)
        return {};
    // Any client may write the resources: a line that is not UTF-8 is left out, not the others.
    juce::StringArray lines;
    const auto* text = reinterpret_cast<const char*>(property.data);
    const auto* end = text + property.numItems;
    for (const auto* line = text;;)
    {
        const auto* lineEnd = std::find(line, end, '\n');
        if (juce::String decoded; data::utf8::decode(line, (size_t) (lineEnd - line), decoded))
            lines.add(decoded);
        if (lineEnd == end)
            break;
        line = lineEnd + 1;
    }
    return lines.joinIntoString("\n");
}
} // namespace

std::optional<double> desktopScaleFrom(const juce::String& gdkScale, const juce::String& xResources)
{
    if (gdkScale.isNotEmpty())
    {
        const auto& text = gdkScale;
        const auto scale = text.trim().getDoubleValue();
        // Only digits and dots pass, so "-2" and "2x" are refused, while "2" gives 2.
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
        // Xft.dpi: 144 gives 1.5 and 96 gives 1.0, while 30 gives 0.3125, which usable rejects.
        if (value.containsOnly("0123456789.") && dpi > 0.0 && usable(dpi / 96.0))
            return dpi / 96.0;
    }
    return std::nullopt;
}

void followDesktopScale()
{
    // A GDK_SCALE that is not UTF-8 counts as unset.
    const auto wanted = desktopScaleFrom(EnvironmentValue("GDK_SCALE").textOrEmpty(), readXResources());
    if (! wanted.has_value())
        return;
    auto& desktop = juce::Desktop::getInstance();
    const auto* display = desktop.getDisplays().getPrimaryDisplay();
    // Dividing out the current global factor leaves the scale found from the screen. With 1.0
    // found there and 2 wanted, the global factor becomes 2.
    const double found = display != nullptr && display->scale > 0.0 ? display->scale / desktop.getGlobalScaleFactor() : 1.0;
    desktop.setGlobalScaleFactor((float) (*wanted / found));
}
} // namespace platform
