#pragma once

#include "resources/Artwork.h"
#include "ui/program/FavoriteDisplayComponent.h"

#include <array>
#include <memory>

// The favourites panel: the eight favourite tiles in a row over the panel picture of the
// instrument's colour scheme.
class FavoriteEditComponent : public juce::Component
{
public:
    FavoriteEditComponent();

    void paint(juce::Graphics& g) override;
    void resized() override;

    FavoriteDisplayComponent& getTile(int slot) { return *tiles[(size_t) slot]; }

private:
    std::array<std::unique_ptr<FavoriteDisplayComponent>, 8> tiles;
    artwork::LazyDrawable standardBackground { "Favorite/Panel" };
    artwork::LazyDrawable darkBackground { "Favorite/Panel.dark" };
};
