#pragma once

#include "ui/dialogs/DialogKeys.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace midi
{
// The window of a modal exchange: no title-bar buttons, so only the dialog's own buttons end it.
// Escape and the window manager's close request do what the dialog says (onCloseRequest); Return,
// Space and Tab work as in the other dialogs, with a ring that shows the focus. The window
// manager is told that it is a dialog of the window it blocks.
class DialogWithNoCloseButton : public juce::DocumentWindow
{
public:
    DialogWithNoCloseButton(const juce::String& title, juce::Colour background);
    ~DialogWithNoCloseButton() override;

    std::function<void()> onCloseRequest;

    void closeButtonPressed() override;
    bool keyPressed(const juce::KeyPress& key) override;
    void focusGained(FocusChangeType cause) override;

protected:
    juce::ComponentPeer* createNewPeer(int styleFlags, void* nativeWindowToAttachTo) override;

private:
    std::unique_ptr<ui::FocusRing> focusRing;
};
} // namespace midi
