#pragma once

#include "ui/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The content of the program tuning dialog: the scale set of the first selected program in a
// combo box, with OK and Cancel. A choice counts only with OK; the command that shows the dialog
// reads chosenIndex afterwards and stores it.
class ProgramTuningEditComponent : public juce::Component,
                                   public juce::ComboBox::Listener,
                                   public juce::Button::Listener
{
public:
    ProgramTuningEditComponent();
    ~ProgramTuningEditComponent() override;

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void comboBoxChanged(juce::ComboBox* comboBox) override;
    void buttonClicked(juce::Button* button) override;

    // The entry chosen with OK, as its id minus 1 (0 to 34).
    int chosenIndex = 0;

    juce::ComboBox& getComboBox() noexcept { return comboBox; }
    juce::TextButton& getOkButton() noexcept { return okButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }

private:
    juce::ComboBox comboBox;
    juce::TextButton okButton;
    juce::TextButton cancelButton;
    x52718_ui::DefaultLookAndFeel comboLookAndFeel;
    x52718_ui::DefaultLookAndFeel okLookAndFeel;
    x52718_ui::DefaultLookAndFeel cancelLookAndFeel;
};
