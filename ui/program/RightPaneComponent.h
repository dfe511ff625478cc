#pragma once

#include "ui/program/RightPanePageModelObserver.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The strip below the program table: the favourites panel in a viewport.
class RightPaneComponent : public juce::Component, public x52718_ui::RightPanePageModelObserver
{
public:
    RightPaneComponent();
    ~RightPaneComponent() override;

    void paint(juce::Graphics&) override {}
    void resized() override;
    void rightPanePageModelChanged() override { rebuildPage(); }

    // Puts the panel of the current page into the viewport, deleting the previous one.
    void rebuildPage();

    juce::Viewport& getViewport() noexcept { return viewport; }

private:
    juce::Viewport viewport { "Right Pane Content" };
};
