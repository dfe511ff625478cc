#include "ui/dialogs/ApplicationDialogWindow.h"

#include "platform/X11WindowClass.h"
#include "ui/dialogs/DialogPlacement.h"

namespace ui
{
ApplicationDialogWindow::ApplicationDialogWindow(const juce::String& title, juce::Component& content)
    : juce::DialogWindow(title, juce::Colours::white, true, false)
{
    setContentNonOwned(&content, true);
    centreOverOwner(*this);
    setResizable(false, false);
    setUsingNativeTitleBar(false);
    letTextFieldsPassDialogKeys(content);
    focusRing = std::make_unique<FocusRing>(*this);
    // Only now, so that the native window is made by this class and carries its hints.
    addToDesktop();
}

ApplicationDialogWindow::~ApplicationDialogWindow()
{
    focusRing.reset();
}

void ApplicationDialogWindow::closeButtonPressed()
{
    exitModalState(0);
    setVisible(false);
}

bool ApplicationDialogWindow::escapeKeyPressed()
{
    closeButtonPressed();
    return true;
}

bool ApplicationDialogWindow::keyPressed(const juce::KeyPress& key)
{
    if (handleDialogKey(*this, key))
        return true;
    // Keys the content answers itself (such as a question's letters) reach it also while the
    // focus is on the window.
    if (auto* content = getContentComponent())
    {
        const auto* focused = juce::Component::getCurrentlyFocusedComponent();
        if ((focused == nullptr || ! content->isParentOf(focused)) && focused != content && content->keyPressed(key))
            return true;
    }
    return juce::DialogWindow::keyPressed(key);
}

void ApplicationDialogWindow::focusGained(FocusChangeType cause)
{
    juce::DialogWindow::focusGained(cause);
    // The window itself took the focus (on opening, or back from another program): it goes on
    // to the control that Return and Space press.
    focusDefaultControl(*this);
}

juce::ComponentPeer* ApplicationDialogWindow::createNewPeer(int styleFlags, void* nativeWindowToAttachTo)
{
    auto* peer = juce::DialogWindow::createNewPeer(styleFlags, nativeWindowToAttachTo);
    if (peer != nullptr)
        platform::describeToWindowManager(*peer, *this, platform::WindowRole::dialog);
    return peer;
}
} // namespace ui
