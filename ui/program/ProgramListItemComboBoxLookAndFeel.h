#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The pop-up list colours and the font of a scale-set cell. The colours are those of the member
// code at construction; the cell replaces it when the code has changed.
class ProgramListItemComboBoxLookAndFeel : public juce::LookAndFeel_V3
{
public:
    ProgramListItemComboBoxLookAndFeel();

    juce::Font getComboBoxFont(juce::ComboBox& comboBox) override;
};
