/*
 * Fills a combo box with the built-in templates and applies each chosen one at once to the tuning
 * slot being edited, as a whole scale or as one octave, then announces the change. The combo box
 * and the OK button are the only children and sit at fixed positions.
 */
#include "tuning/TuningTemplateComponent.h"

#include "app/CurrentTuneOctData.h"
#include "app/CurrentTuneScaleData.h"
#include "app/DataChangeBroadcaster.h"
#include "app/TuningState.h"
#include "midi/MidiDeviceManager.h"
#include "resources/TuningTemplates.h"
#include "tuning/TuningEditOperations.h"

#include <cstdio>

using x52718_data::TuningTemplates;

TuningTemplateComponent::TuningTemplateComponent()
{
    templateChoice.setEditableText(false);
    templateChoice.setJustificationType(juce::Justification::centredLeft);
    templateChoice.setTextWhenNothingSelected({});
    templateChoice.setTextWhenNoChoicesAvailable("(no choices)");
    for (int id = 1; id <= TuningTemplates::numTemplates; ++id)
        templateChoice.addItem(juce::translate(TuningTemplates::getName(id)), id);
    templateChoice.addListener(this);
    templateChoice.setBounds(32, 24, 184, 24);
    addAndMakeVisible(templateChoice);

    okButton.setButtonText(juce::translate("OK"));
    okButton.addListener(this);
    okButton.setBounds(136, 64, 78, 24);
    addAndMakeVisible(okButton);

    setSize(250, 100);
}

TuningTemplateComponent::~TuningTemplateComponent()
{
    templateChoice.removeListener(this);
    okButton.removeListener(this);
}

void TuningTemplateComponent::applyTemplate()
{
    // The id is passed on unchecked; whether it is valid is decided by the TuningTemplates
    // lookups.
    applyTemplateId(templateChoice.getSelectedId());
}

bool TuningTemplateComponent::applyTemplateId(int id)
{
    bool applied = false;

    if (! isOctaveSlot(currentTuningSlot))
    {
        // Templates are looked up by 1-based id but pasted by 0-based index: id 5 pastes entry 4.
        applied = TuningTemplates::getScaleTemplate(id) != nullptr
                  && x52718_data::CurrentTuneScaleData::pasteTuneScale(static_cast<unsigned>(id - 1));
        if (applied)
            x52718_data::CurrentTuneScaleData::getInstance()->notifyChanged();
    }
    else
    {
        x52718_data::TuneOctTemplate octave {};
        // The template is filled into a local first and copied into tuneOctEditBuffer only if the
        // lookup succeeds, so a rejected id leaves the buffer as it was.
        applied = TuningTemplates::getOctaveTemplate(id, octave);
        if (applied)
        {
            std::copy(octave.begin(), octave.end(), tuneOctEditBuffer.begin());
            x52718_data::CurrentTuneOctData::storePastedBuffer();
            x52718_data::CurrentTuneOctData::getInstance()->notifyChanged();
        }
    }

    if (applied)
        TuningEditor::TuningEditOperations::workingCopyChanged = false;
    else
        std::printf("Preset Numbre is invalid:%03d\n", id - 1);

    // The broadcast is queued on both outcomes, so listeners refresh after a rejected id too.
    data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
    return applied;
}

void TuningTemplateComponent::paint(juce::Graphics& g)
{
    const bool dark = midi::MidiDeviceManager::isDarkDevice();
    g.fillAll(dark ? juce::Colour(0xFF333333) : juce::Colours::white);
}

void TuningTemplateComponent::comboBoxChanged(juce::ComboBox* box)
{
    if (box == &templateChoice)
        applyTemplate();
}

void TuningTemplateComponent::buttonClicked(juce::Button* button)
{
    if (button != &okButton)
        return;
    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState(1);
}
