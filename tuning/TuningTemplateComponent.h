#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The content of the tuning template dialog: a choice of the 23 built-in tunings, each choice
// applied at once to the user tuning the tuning editor edits (one undoable step each, the dialog
// stays open so that templates can be tried one after another), and an OK button that closes
// the dialog. The opener gives it the look-and-feel and shows it modally.
class TuningTemplateComponent : public juce::Component, public juce::ComboBox::Listener, public juce::Button::Listener
{
public:
    TuningTemplateComponent();
    ~TuningTemplateComponent() override;

    // Applies the combo box's selected template.
    void applyTemplate();

    // Applies template id (1 to 23) to the edited tuning: a scale receives the whole table, an
    // octave the octave of the table from note 60, folded into -12..23. Other ids change nothing
    // and answer false.
    static bool applyTemplateId(int id);

    void paint(juce::Graphics&) override;
    void comboBoxChanged(juce::ComboBox*) override;
    void buttonClicked(juce::Button*) override;

    juce::ComboBox& getTemplateChoice() noexcept { return templateChoice; }
    juce::TextButton& getOkButton() noexcept { return okButton; }

private:
    juce::ComboBox templateChoice;
    juce::TextButton okButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TuningTemplateComponent)
};
