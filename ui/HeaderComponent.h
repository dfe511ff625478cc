#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The strip at the top of the main window: the product logo, the display of the current program
// and the four transfer buttons. The main component gives it its bounds. Message thread only.
class HeaderComponent : public juce::Component
{
public:
    HeaderComponent();
    ~HeaderComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HeaderComponent)
};
