#pragma once

#include "tuning/TuningEditComponent.h"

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

private:
    std::unique_ptr<TuningEditComponent> editor;
    std::unique_ptr<juce::Drawable> darkBackground;
    std::unique_ptr<juce::Drawable> darkOverlay;
    std::unique_ptr<juce::Drawable> lightBackground;
    std::unique_ptr<juce::Drawable> lightOverlay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TuningPaneComponent)
};
