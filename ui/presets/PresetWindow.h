#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace x52718_ui
{
// The preset window: the tree of installed preset libraries in a window of its own. It follows
// its own place and size and stores them in the preferences when it is deleted. Its close button
// asks the manager to close it later, never inside the button's own callback.
class PresetWindow : public juce::DocumentWindow
{
public:
    PresetWindow();
    ~PresetWindow() override;

    void resized() override;
    void moved() override;
    void closeButtonPressed() override;

protected:
    // The application's window class, and the main window as its owner: the window manager keeps
    // it with the main window (above it, minimised with it, grouped under one launcher).
    juce::ComponentPeer* createNewPeer(int styleFlags, void* nativeWindowToAttachTo) override;

    // Writes the last bounds the window had to the four geometry preferences.
    void saveBounds();

    // Puts the window where the preferences say: centred at the stored (or natural) size when no
    // position is stored, else at the stored place. The size is at least 100 x 100 and at most the
    // display's user area, and a place on no display is centred, so a stored geometry can never
    // hide the window.
    void placeFromPreferences();

private:
    juce::Rectangle<int> savedBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetWindow)
};
} // namespace x52718_ui
