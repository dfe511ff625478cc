/*
 * Lays out eight favourite tiles in a row over a background picked by colour scheme; every tile
 * shares the same normal and drag-over images.
 */
#include "ui/FavoriteEditComponent.h"

#include "ui/DefaultLookAndFeel.h"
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
    if (auto* background = x52718_ui::DefaultLookAndFeel::isDarkDevice() ? darkBackground.get() : standardBackground.get())
        background->drawWithin(g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}

void FavoriteEditComponent::resized()
{
    float x = 20.0f;
    for (auto& tile : tiles)
    {
        tile->setTopLeftPosition((int) x, 20);
        // x stays a float, so the 13.5 gap loses no half pixel per tile: with a tile width of 250
        // the tiles sit at 20, 283, 547 and 810.
        x += (float) tile->getWidth() + 13.5f;
    }
}
