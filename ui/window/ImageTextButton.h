#pragma once

#include "ui/window/KeyboardButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// A picture button with its caption drawn over the picture, centred, shortened with an ellipsis
// when it does not fit; a Tab stop, pressed by Space or Return.
class ImageTextButton : public KeyboardButton<juce::ImageButton>
{
public:
    explicit ImageTextButton(const juce::String& componentName);

    const juce::Font& getCaptionFont() const noexcept { return captionFont; }
    void setCaptionFont(const juce::Font& font);

    juce::Colour getCaptionColour() const noexcept { return captionColour; }
    void setCaptionColour(juce::Colour colour);

protected:
    void paintButton(juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    juce::Font captionFont;
    juce::Colour captionColour { juce::Colours::white };
};
} // namespace ui
