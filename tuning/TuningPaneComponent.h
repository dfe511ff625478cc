#pragma once

#include "resources/Artwork.h"
#include "tuning/TuningEditComponent.h"
#include "ui/window/BackgroundCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The content of the "MICROTUNING" tab: a brushed-metal background (dark for device member
// code 8) and, at x editorX, the tuning editor page as its only child. Message thread only.
class TuningPaneComponent : public juce::Component
{
public:
    static constexpr int editorX = 75;
    static constexpr int overlayHeight = 458;

    TuningPaneComponent();
    ~TuningPaneComponent() override;

    void paint(juce::Graphics&) override;
    void resized() override;

    TuningEditComponent* getTuningEditComponent() noexcept { return editor.get(); }

    // The large pictures the page draws in a colour scheme, for decoding them ahead of time.
    static juce::StringArray pictureNames(bool dark);

private:
    std::unique_ptr<TuningEditComponent> editor;
    artwork::LazyDrawable darkBackground { "Tuning/PaneBackground.dark" };
    artwork::LazyDrawable darkOverlay { "Tuning/PaneOverlay.dark" };
    artwork::LazyDrawable lightBackground { "Tuning/PaneBackground" };
    artwork::LazyDrawable lightOverlay { "Tuning/PaneOverlay" };
    ui::BackgroundCache background; // the background with the overlay on it

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TuningPaneComponent)
};
