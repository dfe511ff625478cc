#pragma once

#include "ui/window/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The content of the modal preferences dialog: how the MIDI ports are chosen and which ones, the
// automatic receive at start-up, the write confirmation and the row height of the program lists
// in five steps. It reads the stored values when built; nothing changes until OK, which stores
// every value and ends the dialog with 1. Cancel stores back the row height read at opening (so
// every list re-reads it) and ends with 0. Message thread only.
class PreferencesEditComponent : public juce::Component,
                                 public juce::ComboBox::Listener,
                                 public juce::Button::Listener,
                                 public juce::Slider::Listener
{
public:
    static constexpr int width = 540;
    static constexpr int height = 315;

    PreferencesEditComponent();
    ~PreferencesEditComponent() override;

    void paint(juce::Graphics&) override;
    void resized() override;
    void comboBoxChanged(juce::ComboBox*) override;
    void buttonClicked(juce::Button*) override;
    void sliderValueChanged(juce::Slider*) override;

    // The row height a slider step stands for (20 to 40 in steps of 5), and the step of a stored
    // height.
    static int rowHeightOfStep(int step);
    static int stepOfRowHeight(int rowHeight);

    juce::ComboBox& getInputPortComboBox() noexcept { return inputPortComboBox; }
    juce::ComboBox& getOutputPortComboBox() noexcept { return outputPortComboBox; }
    juce::ToggleButton& getManualPortsToggle() noexcept { return manualPortsToggle; }
    juce::ToggleButton& getAutoReceiveToggle() noexcept { return autoReceiveToggle; }
    juce::ToggleButton& getWarnBeforeWritingToggle() noexcept { return warnBeforeWritingToggle; }
    juce::TextButton& getOkButton() noexcept { return okButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }
    juce::Slider& getFontSizeSlider() noexcept { return fontSizeSlider; }
    juce::Label& getFontSizeValueLabel() noexcept { return fontSizeValueLabel; }

private:
    // The steps of the constructor.
    void addChildren();
    void setUpChildren();
    void listenToControls();
    void showStoredValues();
    void fillPortLists();

    juce::Array<juce::Component*> children();
    void storeValues();
    void endDialog(int result);
    static void fillPortList(juce::ComboBox& box, juce::StringArray& names, int count,
                             juce::String (*nameOf)(int), const juce::String& preferred);
    // The chosen port's name; the stored name when the box shows none (a port that is not
    // connected now is kept until the user picks another).
    static juce::String chosenPort(const juce::ComboBox& box, const juce::StringArray& names, const char* key);

    x52718_ui::DefaultLookAndFeel lookAndFeel;
    juce::StringArray inputPortNames;
    juce::StringArray outputPortNames;
    int initialRowHeight = 0;
    juce::GroupComponent otherGroup;
    juce::GroupComponent midiPortGroup;
    juce::ComboBox inputPortComboBox;
    juce::ComboBox outputPortComboBox;
    juce::ToggleButton manualPortsToggle;
    juce::ToggleButton autoReceiveToggle;
    juce::ToggleButton warnBeforeWritingToggle;
    juce::Label inputPortLabel;
    juce::Label outputPortLabel;
    juce::TextButton cancelButton;
    juce::TextButton okButton;
    juce::Label fontSizeLabel;
    juce::Slider fontSizeSlider;
    juce::Label fontSizeValueLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PreferencesEditComponent)
};
