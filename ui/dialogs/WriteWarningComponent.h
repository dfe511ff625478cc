#pragma once

#include "ui/window/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The confirmation shown before anything is written to the instrument, with a check box that
// switches the confirmation off for later writes. The caller sizes it 455 x 110, shows it in a
// juce::DialogWindow and deletes it afterwards. OK ends the dialog with 1, Cancel with 0.
class WriteWarningComponent : public juce::Component, public juce::Button::Listener
{
public:
    WriteWarningComponent();
    ~WriteWarningComponent() override;

    void paint(juce::Graphics&) override;
    void resized() override;
    void buttonClicked(juce::Button*) override;

    // "WarnBeforeWriting" := the check box is not ticked.
    void storeWarnSetting();

    juce::Label& getLine1Label() noexcept { return line1Label; }
    juce::Label& getLine2Label() noexcept { return line2Label; }
    juce::TextButton& getOkButton() noexcept { return okButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }
    juce::ToggleButton& getDontConfirmToggle() noexcept { return dontConfirmToggle; }

private:
    juce::Array<juce::Component*> children();

    x52718_ui::DefaultLookAndFeel lookAndFeel;
    juce::Label line1Label;
    juce::Label line2Label;
    juce::TextButton okButton;
    juce::TextButton cancelButton;
    juce::ToggleButton dontConfirmToggle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WriteWarningComponent)
};
