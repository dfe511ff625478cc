#pragma once

#include "ui/window/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The content of the program tuning dialog: the scale-set choices of the first selected program
// in a combo box, with OK and Cancel. It opens on the program's present choice; a new choice takes
// effect only with OK, which records it and ends the enclosing dialog with 1 (Cancel: 0).
class ProgramTuningEditComponent : public juce::Component,
                                   public juce::ComboBox::Listener,
                                   public juce::Button::Listener
{
public:
    static constexpr int okResult = 1;
    static constexpr int cancelResult = 0;

    ProgramTuningEditComponent();
    ~ProgramTuningEditComponent() override;

    void paint(juce::Graphics&) override;
    void resized() override {}
    void comboBoxChanged(juce::ComboBox*) override;
    void buttonClicked(juce::Button*) override;

    // The entry chosen with OK, as its combo id minus 1 (0 to 34); -1 until OK is pressed.
    int getChosenIndex() const noexcept { return chosenIndex; }

    juce::ComboBox& getComboBox() noexcept { return comboBox; }
    juce::TextButton& getOkButton() noexcept { return okButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }

private:
    void endDialog(int result);

    int chosenIndex = -1;
    juce::ComboBox comboBox;
    juce::TextButton okButton;
    juce::TextButton cancelButton;
    x52718_ui::DefaultLookAndFeel comboLookAndFeel, okLookAndFeel, cancelLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgramTuningEditComponent)
};
