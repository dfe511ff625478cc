#include "ui/program/FavoriteEditComponent.h"

#include "ui/window/DefaultLookAndFeel.h"
#include "resources/Artwork.h"

FavoriteEditComponent::FavoriteEditComponent()
{
    const auto normal = artwork::getImage("Favorite/Tile");
    const auto over = artwork::getImage("Favorite/TileDragOver");
    for (int slot = 0; slot < 8; ++slot)
    {
        tiles[(size_t) slot] = std::make_unique<FavoriteDisplayComponent>(slot, normal, over);
        addAndMakeVisible(*tiles[(size_t) slot]);
    }
    setSize(2160, 160);
}

void FavoriteEditComponent::paint(juce::Graphics& g)
{
    // The picture has the panel's size: drawn as it is, only the part on the screen is copied,
    // with no picture of the whole panel to make first.
    const bool dark = x52718_ui::DefaultLookAndFeel::isDarkDevice();
    if (auto* picture = dark ? darkBackground.get() : standardBackground.get())
        picture->drawWithin(g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}

void FavoriteEditComponent::resized()
{
    float x = 20.0f;
    for (auto& tile : tiles)
    {
        tile->setTopLeftPosition((int) x, 20);
        x += (float) tile->getWidth() + 13.5f;
    }
}
