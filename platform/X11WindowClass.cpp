// Writes the hints a window manager reads to group and stack the application's windows: WM_CLASS,
// WM_TRANSIENT_FOR and the dialog window type. findOwnerForNewWindow picks an owner by looking in
// turn at the modal components' top-level components, the active top-level window, and then the
// desktop's DocumentWindows, preferring one that has no owner itself. describeToWindowManager
// applies the class to every new peer and the owner and type by role. Each write takes the X lock
// and does nothing without a display or native window. Nothing here flushes, so the hints leave
// with the connection's next flush.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "platform/X11WindowClass.h"

namespace platform
{
namespace
{
::Display* currentDisplay()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    return windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
}

bool isUsableOwner(juce::Component* component, const juce::Component* newWindow)
{
    // The new window is excluded so that it never becomes its own owner, and a candidate must be
    // showing, on the desktop and have a peer.
    return component != nullptr && component != newWindow && component->isShowing()
        && component->getPeer() != nullptr && component->isOnDesktop();
}

// Whether the peer's window belongs to another one (WM_TRANSIENT_FOR), as the preset window
// belongs to the main window.
bool hasX11Owner(juce::ComponentPeer& peer)
{
    ::Display* display = currentDisplay();
    const auto window = (::Window) peer.getNativeHandle();
    if (display == nullptr || window == 0)
        return false;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    // Any owner counts, whatever window it names; only its presence is tested.
    juce::XWindowSystemUtilities::GetXProperty property(display, window, XA_WM_TRANSIENT_FOR, 0, 1, false, XA_WINDOW);
    return property.success && property.numItems > 0;
}
} // namespace

void setX11WindowClass(juce::ComponentPeer& peer, const char* windowClass)
{
    ::Display* display = currentDisplay();
    const auto window = (::Window) peer.getNativeHandle();
    if (display == nullptr || window == 0)
        return;

    // Name and class get the same string. The const_cast only fits it to XClassHint's char*
    // fields.
    XClassHint hint {};
    hint.res_name = const_cast<char*>(windowClass);
    hint.res_class = const_cast<char*>(windowClass);
    juce::XWindowSystemUtilities::ScopedXLock lock;
    juce::X11Symbols::getInstance()->xSetClassHint(display, window, &hint);
}

void setX11Owner(juce::ComponentPeer& peer, juce::ComponentPeer* owner, bool isDialog)
{
    ::Display* display = currentDisplay();
    const auto window = (::Window) peer.getNativeHandle();
    if (display == nullptr || window == 0)
        return;

    auto* x = juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;
    // A window is never made transient for itself, and an owner without a native window yet is
    // skipped.
    if (owner != nullptr && owner != &peer)
    {
        const auto ownerWindow = (::Window) owner->getNativeHandle();
        if (ownerWindow != 0)
            x->xChangeProperty(display, window, XA_WM_TRANSIENT_FOR, XA_WINDOW, 32, PropModeReplace,
                               reinterpret_cast<const unsigned char*>(&ownerWindow), 1);
    }
    // The dialog type is written even when no owner was found.
    if (isDialog)
    {
        const Atom typeProperty = x->xInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
        const Atom dialogType = x->xInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
        // PropModeReplace leaves the dialog type as the only type.
        x->xChangeProperty(display, window, typeProperty, XA_ATOM, 32, PropModeReplace,
                           reinterpret_cast<const unsigned char*>(&dialogType), 1);
    }
}

juce::ComponentPeer* findOwnerForNewWindow(const juce::Component* newWindow)
{
    auto* modal = juce::ModalComponentManager::getInstance();
    // Modal components are tried in index order, and the first whose top-level component is usable
    // wins.
    for (int i = 0; i < modal->getNumModalComponents(); ++i)
        if (auto* component = modal->getModalComponent(i))
            if (auto* top = component->getTopLevelComponent(); isUsableOwner(top, newWindow))
                return top->getPeer();

    auto* active = juce::TopLevelWindow::getActiveTopLevelWindow();
    if (isUsableOwner(active, newWindow))
        return active->getPeer();

    // With none active (the application was handed a file from another instance, say), the
    // application's own window, which belongs to no other; else any of its windows.
    auto& desktop = juce::Desktop::getInstance();
    juce::ComponentPeer* ownedWindow = nullptr;
    // Only DocumentWindows count. The first one without an owner is returned at once; otherwise
    // the first owned one found is kept as the fallback.
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* component = desktop.getComponent(i);
            isUsableOwner(component, newWindow) && dynamic_cast<juce::DocumentWindow*>(component) != nullptr)
        {
            if (! hasX11Owner(*component->getPeer()))
                return component->getPeer();
            if (ownedWindow == nullptr)
                ownedWindow = component->getPeer();
        }
    return ownedWindow;
}
void describeToWindowManager(juce::ComponentPeer& peer, const juce::Component& window, WindowRole role)
{
    setX11WindowClass(peer, applicationWindowClass);
    // ownWindow gets only the class, ownedWindow an owner, and dialog an owner plus the type. With
    // no owner found, only the dialog type is written.
    if (role != WindowRole::ownWindow)
        setX11Owner(peer, findOwnerForNewWindow(&window), role == WindowRole::dialog);
}
} // namespace platform
