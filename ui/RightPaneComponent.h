#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The strip along the bottom of the "PROGRAM" tab that shows the favourites panel. Message thread
// only.
class RightPaneComponent : public juce::Component
{
public:
    RightPaneComponent();
    ~RightPaneComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RightPaneComponent)
};
