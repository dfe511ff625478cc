#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace midi
{
// The window of a modal exchange: no title-bar buttons, so only the dialog's own buttons end it.
class DialogWithNoCloseButton : public juce::DocumentWindow
{
public:
    DialogWithNoCloseButton(const juce::String& title, juce::Colour background);
    ~DialogWithNoCloseButton() override;
};
} // namespace midi
