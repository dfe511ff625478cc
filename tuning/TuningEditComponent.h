#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor page of the "MICROTUNING" tab. The main component registers it with the tab bar,
// whose change notice arrives on every tab switch, and calls updateSliders when the device's
// member code has changed. Message thread only.
class TuningEditComponent : public juce::Component,
                            public juce::ChangeListener
{
public:
    static constexpr int pageWidth = 790;
    static constexpr int pageHeight = 450;

    TuningEditComponent();
    ~TuningEditComponent() override;

    // Gives the note and cent boxes the colours of the device's member code.
    void updateSliders();

    // A switch of the main window's tabs.
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TuningEditComponent)
};
