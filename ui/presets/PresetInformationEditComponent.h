#pragma once

#include "data/PresetInformation.h"
#include "ui/window/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The content of the dialog in which the user describes a preset library before it is saved:
// data ID, display name, author, date, copyright, version and the number of programs. It starts
// empty. OK copies the fields into the information record and ends the enclosing dialog with 0;
// Cancel ends it with 1 and copies nothing. Escape and the close button end the dialog without
// either button, so the caller asks wasConfirmed() rather than trusting the dialog's result.
class PresetInformationEditComponent : public juce::Component,
                                       public juce::Slider::Listener,
                                       public juce::Button::Listener
{
public:
    static constexpr int okResult = 0;
    static constexpr int cancelResult = 1;

    PresetInformationEditComponent();
    ~PresetInformationEditComponent() override;

    void paint(juce::Graphics&) override;
    void resized() override {}
    void sliderValueChanged(juce::Slider*) override {}
    void buttonClicked(juce::Button*) override;

    // Copies the editors and sliders into the information record ("Prefix" stays empty).
    void applyToInformation();

    const x52718_data::PresetInformation& getInformation() const noexcept { return information; }
    // Whether the dialog was ended with OK.
    bool wasConfirmed() const noexcept { return confirmed; }

    juce::TextEditor& getDataIdEditor() noexcept { return dataIdEditor; }
    juce::TextEditor& getDisplayNameEditor() noexcept { return displayNameEditor; }
    juce::TextEditor& getAuthorEditor() noexcept { return authorEditor; }
    juce::TextEditor& getDateEditor() noexcept { return dateEditor; }
    juce::TextEditor& getCopyrightEditor() noexcept { return copyrightEditor; }
    juce::Slider& getVersionSlider() noexcept { return versionSlider; }
    juce::Slider& getProgramCountSlider() noexcept { return programCountSlider; }
    juce::TextButton& getOkButton() noexcept { return okButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }

private:
    void endDialog(int result);
    juce::Array<juce::Component*> children();

    x52718_ui::DefaultLookAndFeel lookAndFeel;
    x52718_data::PresetInformation information;
    juce::TextEditor displayNameEditor, authorEditor, dateEditor, copyrightEditor;
    juce::Slider versionSlider;
    juce::Label displayNameLabel, authorLabel, dateLabel, copyrightLabel, versionLabel;
    juce::TextButton cancelButton, okButton;
    juce::TextEditor dataIdEditor;
    juce::Label dataIdLabel, programCountLabel;
    juce::Slider programCountSlider;
    bool confirmed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetInformationEditComponent)
};
