#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "platform/X11WindowClass.h"

namespace platform
{
void setX11WindowClass(juce::ComponentPeer& peer, const char* windowClass)
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    ::Display* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    const auto window = (::Window) peer.getNativeHandle();
    if (display == nullptr || window == 0)
        return;

    XClassHint hint {};
    hint.res_name = const_cast<char*>(windowClass);
    hint.res_class = const_cast<char*>(windowClass);
    juce::XWindowSystemUtilities::ScopedXLock lock;
    juce::X11Symbols::getInstance()->xSetClassHint(display, window, &hint);
}
} // namespace platform
