#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "platform/WindowSystemFlush.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
void flushWindowSystem()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    ::Display* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return;

    juce::XWindowSystemUtilities::ScopedXLock lock;
    juce::X11Symbols::getInstance()->xFlush(display);
}
} // namespace platform
