/*
 * Builds the tuning dialog's content: a combo box of the dialog captions, preselected from the
 * first selected program's tuning byte, and OK and Cancel buttons, each drawn by its own look and
 * feel. OK stores the selected id minus 1 in chosenIndex, and both buttons close the enclosing
 * DialogWindow with their result. Nothing here writes the program; the caller reads getChosenIndex
 * after the dialog ends.
 */
#include "ui/program/ProgramTuningEditComponent.h"

#include "app/SelectedProgramStatus.h"
#include "app/actions/SetProgramTuningAction.h"
#include "data/DataCenter.h"
#include "ui/program/ScaleSetChoices.h"

ProgramTuningEditComponent::ProgramTuningEditComponent()
{
    comboBox.setEditableText(false);
    comboBox.setJustificationType(juce::Justification::centredLeft);
    comboBox.setTextWhenNothingSelected({});
    comboBox.setTextWhenNoChoicesAvailable(juce::translate("(no choices)"));
    // Ids start at firstId and rise by one per caption, in the order of dialogCaptions.
    int id = ui::ScaleSetChoices::firstId;
    for (const auto& caption : ui::ScaleSetChoices::dialogCaptions())
        comboBox.addItem(juce::translate(caption), id++);
    comboBox.addListener(this);
    comboBox.setBounds(32, 24, 150, 24);
    addAndMakeVisible(comboBox);

    okButton.setButtonText(juce::translate("OK"));
    okButton.addListener(this);
    okButton.setBounds(16, 64, 78, 24);
    addAndMakeVisible(okButton);

    cancelButton.setButtonText(juce::translate("Cancel"));
    cancelButton.addListener(this);
    cancelButton.setBounds(112, 64, 78, 24);
    addAndMakeVisible(cancelButton);

    comboBox.setLookAndFeel(&comboLookAndFeel);
    okButton.setLookAndFeel(&okLookAndFeel);
    cancelButton.setLookAndFeel(&cancelLookAndFeel);

    const auto& selected = ui::SelectedProgramStatus::getInstance()->getSelectedPrograms();
    // With no selection nothing is preselected, and the combo box shows its empty nothing-selected
    // text.
    if (! selected.empty())
    {
        // Out of range, the library answers its spare program after printing the number.
        const auto& program = x52718_data::DataCenter::getInstance()->libraryData.getProgramData((int) selected.front());
        const int scaleSet = program.binary[x52718_action::SetProgramTuningAction::tuningOffset];
        // The asynchronous notification reaches comboBoxChanged, which ignores it, so preselecting
        // never acts as a choice.
        comboBox.setSelectedId(ui::ScaleSetChoices::idForByte(scaleSet), juce::sendNotificationAsync);
    }
    setSize(206, 100);
}

// The look-and-feel members are declared after the controls and so are destroyed first; the
// controls must drop their pointers to them before that happens.
ProgramTuningEditComponent::~ProgramTuningEditComponent()
{
    comboBox.setLookAndFeel(nullptr);
    okButton.setLookAndFeel(nullptr);
    cancelButton.setLookAndFeel(nullptr);
}

void ProgramTuningEditComponent::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(x52718_ui::DefaultLookAndFeel::isDarkDevice() ? 0xff333333 : 0xffffffff));
}

void ProgramTuningEditComponent::comboBoxChanged(juce::ComboBox*)
{
    // A choice takes effect only with OK.
}

void ProgramTuningEditComponent::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
    {
        // With nothing selected, the id is 0, so chosenIndex becomes -1, the same as never
        // pressing OK.
        chosenIndex = comboBox.getSelectedId() - 1;
        endDialog(okResult);
    }
    else if (button == &cancelButton)
    {
        endDialog(cancelResult);
    }
}

void ProgramTuningEditComponent::endDialog(int result)
{
    // Outside a DialogWindow the buttons close nothing; OK still records chosenIndex.
    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState(result);
}
