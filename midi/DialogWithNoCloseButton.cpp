/*
 * A document window built with no title-bar buttons, which detaches its content when destroyed.
 */
#include "midi/DialogWithNoCloseButton.h"

namespace midi
{
DialogWithNoCloseButton::DialogWithNoCloseButton(const juce::String& title, juce::Colour background)
    : juce::DocumentWindow(title, background, 0, true)
{
}

DialogWithNoCloseButton::~DialogWithNoCloseButton()
{
    clearContentComponent();
}
} // namespace midi
