#include "ui/dialogs/DialogWithNoCloseButton.h"

#include "platform/X11WindowClass.h"

namespace midi
{
DialogWithNoCloseButton::DialogWithNoCloseButton(const juce::String& title, juce::Colour background)
    : juce::DocumentWindow(title, background, 0, false)
{
    focusRing = std::make_unique<ui::FocusRing>(*this);
    // Only now, so that the native window is made by this class and carries its hints.
    addToDesktop();
}

DialogWithNoCloseButton::~DialogWithNoCloseButton()
{
    focusRing.reset();
    clearContentComponent();
}

void DialogWithNoCloseButton::closeButtonPressed()
{
    if (onCloseRequest)
        onCloseRequest();
}

bool DialogWithNoCloseButton::keyPressed(const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        closeButtonPressed();
        return true;
    }
    if (ui::handleDialogKey(*this, key))
        return true;
    return juce::DocumentWindow::keyPressed(key);
}

void DialogWithNoCloseButton::focusGained(FocusChangeType cause)
{
    juce::DocumentWindow::focusGained(cause);
    // The window itself took the focus (on opening, or back from another program): it goes on
    // to the control that Return and Space press.
    ui::focusDefaultControl(*this, false);
}

juce::ComponentPeer* DialogWithNoCloseButton::createNewPeer(int styleFlags, void* nativeWindowToAttachTo)
{
    auto* peer = juce::DocumentWindow::createNewPeer(styleFlags, nativeWindowToAttachTo);
    if (peer != nullptr)
        platform::describeToWindowManager(*peer, *this, platform::WindowRole::dialog);
    return peer;
}
} // namespace midi
