#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ui
{
// The keyboard of the application's dialogs, as on the rest of the desktop: Return presses the
// focused button, else the dialog's default button (its OK or Yes); Space presses the focused
// button; Tab enters the dialog's controls when none has the focus yet (from there the framework
// moves it). Escape and the window manager's close request are each window's own.

// The dialog's default button: its showing, enabled button captioned OK or Yes; nullptr when
// there is none.
juce::Button* findDefaultButton(juce::Component& dialog);

// Handles Return, Space and the first Tab for the dialog window; false for any other key.
bool handleDialogKey(juce::Component& dialog, const juce::KeyPress& key);

// Gives the keyboard focus to the default button (else, when asked, to the first control that
// takes it) when no control of the dialog has it; for a window that has just received the focus.
void focusDefaultControl(juce::Component& dialog, bool orFirstControl = true);

// Text fields of a dialog hand Escape and Return on to the dialog after their own handling, so
// that Escape closes and Return presses the default button while the user is typing.
void letTextFieldsPassDialogKeys(juce::Component& dialog);

// A ring drawn around the control that has the keyboard focus inside its window, so that the
// user sees where Tab took it. A child of the window, above everything, blind to the mouse.
class FocusRing : public juce::Component, private juce::FocusChangeListener, private juce::ComponentListener
{
public:
    explicit FocusRing(juce::Component& window);
    ~FocusRing() override;

    void paint(juce::Graphics& g) override;

    // The control the ring surrounds; nullptr while hidden.
    juce::Component* getTarget() const noexcept { return target.getComponent(); }

private:
    void globalFocusChanged(juce::Component* focused) override;
    void componentMovedOrResized(juce::Component&, bool, bool) override;
    void componentVisibilityChanged(juce::Component&) override;
    void follow(juce::Component* focused);
    void place();

    juce::Component& window;
    juce::Component::SafePointer<juce::Component> target;
};
} // namespace ui
