#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "platform/X11WindowGeometry.h"

#include <cmath>
#include <cstring>

namespace platform
{
namespace
{
::Display* currentDisplay()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    return windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
}

// The fields of WM_NORMAL_HINTS in the order of the X protocol, the first nine of eighteen.
enum SizeHintField
{
    hintFlags,
    minimumWidth = 5,
    minimumHeight,
    maximumWidth,
    maximumHeight,
    sizeHintFieldCount = 18
};

long toDisplayPixels(int size, double scale)
{
    // The framework's largest limit (0x3fffffff) would overflow an X size.
    return std::lround(juce::jlimit(1.0, 32767.0, size * scale));
}

} // namespace

void setX11SizeLimits(juce::ComponentPeer& peer, const juce::ComponentBoundsConstrainer& limits)
{
    ::Display* display = currentDisplay();
    const auto window = (::Window) peer.getNativeHandle();
    if (display == nullptr || window == 0)
        return;

    // What the framework wrote (the position and size it asks for) stays.
    long fields[sizeHintFieldCount] {};
    juce::XWindowSystemUtilities::ScopedXLock lock;
    {
        juce::XWindowSystemUtilities::GetXProperty property(display, window, XA_WM_NORMAL_HINTS, 0, sizeHintFieldCount,
                                                            false, XA_WM_SIZE_HINTS);
        if (property.success && property.actualFormat == 32 && property.data != nullptr)
            std::memcpy(fields, property.data,
                        sizeof(long) * juce::jmin((unsigned long) sizeHintFieldCount, property.numItems));
    }

    const double scale = juce::Desktop::getInstance().getGlobalScaleFactor() * peer.getPlatformScaleFactor();
    fields[minimumWidth] = toDisplayPixels(limits.getMinimumWidth(), scale);
    fields[minimumHeight] = toDisplayPixels(limits.getMinimumHeight(), scale);
    fields[maximumWidth] = toDisplayPixels(limits.getMaximumWidth(), scale);
    fields[maximumHeight] = toDisplayPixels(limits.getMaximumHeight(), scale);
    fields[hintFlags] |= PMinSize | PMaxSize;
    juce::X11Symbols::getInstance()->xChangeProperty(display, window, XA_WM_NORMAL_HINTS, XA_WM_SIZE_HINTS, 32,
                                                     PropModeReplace,
                                                     reinterpret_cast<const unsigned char*>(fields), sizeHintFieldCount);
}
} // namespace platform
