/*
 * Builds the confirmation shown before writing: two text lines, OK, Cancel and a check box, all
 * placed at fixed bounds in the constructor, which is why resized() does nothing. OK stores
 * whether to warn next time, as the inverse of the check box, and ends the enclosing dialog with
 * 1. Cancel ends it with 0 and stores nothing. Clicking the check box alone changes only its own
 * state.
 */
#include "ui/dialogs/WriteWarningComponent.h"

#include "data/CQVWResource.h"
#include "app/PreferenceKeys.h"
#include "app/PreferencesData.h"
#include "ui/window/FontLibrary.h"

WriteWarningComponent::WriteWarningComponent()
{
    // Each label is 424 wide at x 16; only its caption and y differ.
    auto setUpLabel = [this](juce::Label& label, const juce::String& caption, int y) {
        label.setText(juce::translate(caption), juce::dontSendNotification);
        label.setBounds(16, y, 424, 16);
        label.setFont(juce::Font(15.0f, juce::Font::plain).withTypefaceStyle("Regular"));
        label.setJustificationType(juce::Justification::centredLeft);
        label.setEditable(false, false, false);
        label.setColour(juce::TextEditor::textColourId, juce::Colours::black);
        label.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00000000));
        addAndMakeVisible(label);
    };
    setUpLabel(line1Label, "This operation will rewrite data on the sorvatone.", 16);
    setUpLabel(line2Label, "Are you sure?", 40);

    okButton.setName("OkButton");
    okButton.setButtonText(juce::translate("ok"));
    okButton.setBounds(368, 72, 72, 24);
    cancelButton.setName("CancelButton");
    cancelButton.setButtonText(juce::translate("cancel"));
    cancelButton.setBounds(288, 72, 72, 24);
    dontConfirmToggle.setName("DontWarning");
    dontConfirmToggle.setButtonText(juce::translate("Do not confirm from next time"));
    dontConfirmToggle.setBounds(16, 72, 256, 24);
    // The box starts unchecked on each opening, so OK keeps the warning on unless the user checks
    // it.
    dontConfirmToggle.setToggleState(false, juce::dontSendNotification);
    for (juce::Button* button : { (juce::Button*) &okButton, (juce::Button*) &cancelButton,
                                  (juce::Button*) &dontConfirmToggle })
    {
        addAndMakeVisible(button);
        button->addListener(this);
    }

    // The resource strings replace the captions set above, and these are the texts the dialog
    // shows.
    dontConfirmToggle.setButtonText(CQVWResource::getString("WriteWarningDialogDontConfirmNext"));
    line1Label.setText(CQVWResource::getString("WriteWarningDialogLine1"), juce::dontSendNotification);
    line2Label.setText(CQVWResource::getString("WriteWarningDialogLine2"), juce::dontSendNotification);
    okButton.setButtonText(CQVWResource::getString("CommonOK"));
    cancelButton.setButtonText(CQVWResource::getString("CommonCancel"));

    for (auto* child : children())
        child->setLookAndFeel(&lookAndFeel);
    // The DialogText font replaces the 15-point font that setUpLabel gave both lines.
    const auto dialogFont = ui::FontLibrary::getInstance()->getFont("DialogText");
    line1Label.setFont(dialogFont);
    line2Label.setFont(dialogFont);
}

WriteWarningComponent::~WriteWarningComponent()
{
    // Each child drops its pointer to the lookAndFeel member before the members are destroyed.
    for (auto* child : children())
        child->setLookAndFeel(nullptr);
}

juce::Array<juce::Component*> WriteWarningComponent::children()
{
    return { &line1Label, &line2Label, &okButton, &cancelButton, &dontConfirmToggle };
}

void WriteWarningComponent::paint(juce::Graphics& g)
{
    g.fillAll(x52718_ui::DefaultLookAndFeel::isDarkDevice() ? juce::Colour(0xff333333) : juce::Colours::white);
}

void WriteWarningComponent::resized() {}

void WriteWarningComponent::storeWarnSetting()
{
    // Inverted: a checked box stores false, so no warning is shown next time.
    x52718_preferences::PreferencesData::getInstance()->setBool(x52718_preferences::WarnBeforeWritingKey,
                                                               ! dontConfirmToggle.getToggleState());
}

void WriteWarningComponent::buttonClicked(juce::Button* button)
{
    // Stays 0 for Cancel, the only other button that ends the dialog.
    int result = 0;
    if (button == &okButton)
    {
        storeWarnSetting();
        result = 1;
    }
    else if (button != &cancelButton)
    {
        return; // the check box only changes its own state
    }

    // Ends only a DialogWindow that contains this component.
    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState(result);
}
