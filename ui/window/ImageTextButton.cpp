/*
 * Paints the ImageButton's picture and then the caption over it, in the caption font and colour.
 * Each setter repaints so a change shows at once. The starting font is a copy of the library's
 * "ImageTextButton" font.
 */
#include "ui/window/ImageTextButton.h"

#include "ui/window/FontLibrary.h"

namespace ui
{
ImageTextButton::ImageTextButton(const juce::String& name)
    : KeyboardButton<juce::ImageButton>(name), captionFont(FontLibrary::getInstance()->getFont("ImageTextButton"))
{
}

void ImageTextButton::setCaptionFont(const juce::Font& font)
{
    captionFont = font;
    repaint();
}

void ImageTextButton::setCaptionColour(juce::Colour colour)
{
    captionColour = colour;
    repaint();
}

void ImageTextButton::paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    juce::ImageButton::paintButton(g, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
    g.setFont(captionFont);
    g.setColour(captionColour);
    // The final true shortens a caption that does not fit with an ellipsis.
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred, true);
}
} // namespace ui
