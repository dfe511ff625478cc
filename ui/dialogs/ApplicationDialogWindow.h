#pragma once

#include "ui/dialogs/DialogKeys.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ui
{
// The window of the application's modal dialogs: white, not resizable, the framework's title bar
// with a close button. Escape and the window manager's close request end it with 0; Return,
// Space and Tab work as on the rest of the desktop (DialogKeys.h) and a ring shows the focus.
// The window manager is told that it is a dialog of the window it blocks, with the application's
// window class, so that it cannot fall behind that window and is grouped with the application.
class ApplicationDialogWindow : public juce::DialogWindow
{
public:
    ApplicationDialogWindow(const juce::String& title, juce::Component& content);
    ~ApplicationDialogWindow() override;

    void closeButtonPressed() override;
    bool escapeKeyPressed() override;
    bool keyPressed(const juce::KeyPress& key) override;
    void focusGained(FocusChangeType cause) override;

protected:
    juce::ComponentPeer* createNewPeer(int styleFlags, void* nativeWindowToAttachTo) override;

private:
    std::unique_ptr<FocusRing> focusRing;

    JUCE_DECLARE_NON_COPYABLE(ApplicationDialogWindow)
};
} // namespace ui
