#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The program table of the "PROGRAM" tab. The main component registers it with the tab bar, whose
// change notice arrives on every tab switch. Message thread only.
class ProgramListComponent : public juce::Component,
                             public juce::ChangeListener
{
public:
    ProgramListComponent();
    ~ProgramListComponent() override;

    // A switch of the main window's tabs.
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgramListComponent)
};
