/*
 * A small import dialog: the Scala and map buttons run callbacks supplied by the owner, and Clear
 * drops the importer's keyboard mapping. After each of these, and once at the first deferred
 * update, the label shows the importer's current map file name. OK ends the modal state of the
 * enclosing dialog window with result 1. Colours follow the device's dark or light scheme.
 */
#include "tuning/TuningImportComponent.h"

#include "data/CQVWResource.h"
#include "base/ModalDialogState.h"
#include "files/ScalaDataImporter.h"
#include "midi/MidiDeviceManager.h"

namespace
{
bool isDarkScheme()
{
    // The dialog's background and name label both follow this device check.
    return midi::MidiDeviceManager::isDarkDevice();
}

void setUpCaption(juce::Label& label, const char* text, juce::Rectangle<int> bounds)
{
    // Translated once, when the caption is set up.
    label.setText(juce::translate(text), juce::dontSendNotification);
    label.setFont(juce::Font(15.0f).withTypefaceStyle("Regular"));
    label.setJustificationType(juce::Justification::centredLeft);
    label.setEditable(false);
    label.setColour(juce::TextEditor::textColourId, juce::Colours::black);
    label.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    label.setBounds(bounds);
}
} // namespace

TuningImportComponent::TuningImportComponent(std::function<void()> scaleImport, std::function<void()> mapImport)
    : importScale(std::move(scaleImport)), importMap(std::move(mapImport))
{
    setUpCaption(mapLabel, "Map File", { 24, 24, 64, 24 });
    setUpCaption(scalaLabel, "Scala File", { 24, 65, 64, 24 });

    // Read-only: the name changes only through the importer, never by typing.
    mapFileName.setEditable(false);
    mapFileName.setBounds(200, 24, 160, 24);
    // Dark scheme: a translucent grey field with white text and a dark outline.
    if (isDarkScheme())
    {
        mapFileName.setColour(juce::Label::backgroundColourId, juce::Colour(0x49666666));
        mapFileName.setColour(juce::Label::textColourId, juce::Colours::white);
        mapFileName.setColour(juce::Label::outlineColourId, juce::Colour(0xFF222222));
        mapFileName.setColour(juce::TextEditor::textColourId, juce::Colours::white);
        mapFileName.setColour(juce::TextEditor::backgroundColourId, juce::Colours::black);
        mapFileName.setColour(juce::TextEditor::highlightColourId, juce::Colour(0x69999999));
    }
    else
    {
        mapFileName.setColour(juce::Label::backgroundColourId, juce::Colours::white);
        mapFileName.setColour(juce::Label::outlineColourId, juce::Colours::black);
        mapFileName.setColour(juce::TextEditor::textColourId, juce::Colours::black);
        mapFileName.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    }

    // One resource string serves as the caption of both import buttons.
    const auto importCaption = CQVWResource::getString("CommonImport");
    mapImportButton.setButtonText(importCaption);
    mapImportButton.setBounds(96, 24, 88, 24);
    scalaImportButton.setButtonText(importCaption);
    scalaImportButton.setBounds(96, 65, 88, 24);
    clearButton.setButtonText(CQVWResource::getString("CommonClear"));
    clearButton.setBounds(376, 24, 62, 24);
    okButton.setButtonText(juce::translate("OK"));
    okButton.setBounds(368, 112, 94, 24);

    for (auto* label : { &mapLabel, &scalaLabel, &mapFileName })
        addAndMakeVisible(*label);
    for (auto* button : { &mapImportButton, &scalaImportButton, &clearButton, &okButton })
    {
        button->addListener(this);
        addAndMakeVisible(*button);
    }

    // 470 by 144 holds the OK button, which ends at x 462 and y 136.
    setSize(470, 144);
    // The name is filled in at the first deferred update, not in the constructor.
    triggerAsyncUpdate();
}

TuningImportComponent::~TuningImportComponent()
{
    // A pending update must not run once the labels are gone.
    cancelPendingUpdate();
    for (auto* button : { &mapImportButton, &scalaImportButton, &clearButton, &okButton })
        button->removeListener(this);
}

void TuningImportComponent::paint(juce::Graphics& g)
{
    g.fillAll(isDarkScheme() ? juce::Colour(0xFF333333) : juce::Colours::white);
}

void TuningImportComponent::handleAsyncUpdate()
{
    showMapFileName();
}

void TuningImportComponent::showMapFileName()
{
    mapFileName.setText(x52718_file::ScalaDataImporter::mapFileName, juce::dontSendNotification);
}

void TuningImportComponent::buttonClicked(juce::Button* button)
{
    if (button == &scalaImportButton || button == &mapImportButton)
    {
        // The import's chooser and its error alert open above this dialog.
        const ui::ModalDialogState::ScopedActionOfOpenDialog action;
        // An empty callback runs nothing, but the name is still shown again below.
        if (auto& import = button == &scalaImportButton ? importScale : importMap)
            import();
        // A scale whose note count differs from the map's period drops the map. After a failed
        // or cancelled map import the name is still the previous one.
        showMapFileName();
    }
    else if (button == &clearButton)
    {
        // The cleared mapping then shows as the name the importer holds afterwards.
        x52718_file::ScalaDataImporter::resetKeyboardMapping();
        showMapFileName();
    }
    else if (button == &okButton)
    {
        // Outside a dialog window, OK does nothing.
        if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
            dialog->exitModalState(1);
    }
}
