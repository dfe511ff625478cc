#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The debug window's content: an empty white area for diagnostic views.
class DebugMainComponent : public juce::Component
{
public:
    DebugMainComponent() { setSize(600, 400); }

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::white); }
    void resized() override {}
};
