#pragma once

#include "tuning/TuningEditComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The content of the "MICROTUNING" tab: the textured background and, at x editorX, the tuning
// editor page as its only child. Message thread only.
class TuningPaneComponent : public juce::Component
{
public:
    static constexpr int editorX = 75;

    TuningPaneComponent();
    ~TuningPaneComponent() override;

    void resized() override;

    TuningEditComponent* getTuningEditComponent() noexcept { return editor.get(); }

private:
    std::unique_ptr<TuningEditComponent> editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TuningPaneComponent)
};
