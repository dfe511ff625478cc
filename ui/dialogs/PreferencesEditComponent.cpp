/*
 * Builds the content of the preferences dialog. The constructor runs its steps in a fixed order:
 * it adds the children, sets their texts and styles, attaches itself as listener, shows the stored
 * values and fills the port lists, and only then applies the look and feel and the size. resized()
 * places each child from the fixed childBounds table, matched by index to children(). The port
 * names are kept in StringArrays parallel to the combo boxes, so a selected index maps back to a
 * name when OK stores the values. Cancel writes back only the row height that was read at build
 * time.
 */
#include "ui/dialogs/PreferencesEditComponent.h"

#include "data/CQVWResource.h"
#include "app/PreferenceKeys.h"
#include "app/PreferencesData.h"
#include "app/PreferencesDataChangeBroadcaster.h"
#include "midi/CQVWMidi.h"

#include <array>

namespace
{
// The slider steps 0 to 4 map to row heights 20, 25, 30, 35 and 40. For example, step 2 gives 20 +
// 5 × 2 = 30.
constexpr int smallestRowHeight = 20;
constexpr int rowHeightStep = 5;
constexpr int lastStep = 4;

// Where each child sits, in the order of PreferencesEditComponent::children().
const std::array<juce::Rectangle<int>, 14> childBounds { {
    { 8, 144, 520, 120 },  // other group
    { 8, 8, 520, 136 },    // MIDI port group
    { 120, 64, 376, 24 },  // input port
    { 120, 96, 376, 24 },  // output port
    { 32, 32, 344, 24 },   // set ports manually
    { 32, 168, 416, 24 },  // receive automatically
    { 32, 192, 416, 24 },  // warn before writing
    { 32, 64, 80, 24 },    // input port label
    { 32, 96, 80, 24 },    // output port label
    { 328, 278, 94, 24 },  // cancel
    { 432, 278, 94, 24 },  // OK
    { 48, 224, 160, 24 },  // font size label
    { 216, 224, 184, 24 }, // font size slider
    { 416, 224, 32, 24 },  // font size value
} };

// Dereferences the singleton on each call, so every read and write goes to the same shared store.
x52718_preferences::PreferencesData& preferences()
{
    return *x52718_preferences::PreferencesData::getInstance();
}

void styleLabel(juce::Label& label, const juce::String& caption)
{
    label.setText(caption, juce::dontSendNotification);
    label.setFont(juce::Font(15.0f, juce::Font::plain).withTypefaceStyle("Regular"));
    label.setJustificationType(juce::Justification::centredLeft);
    label.setEditable(false, false, false);
    label.setColour(juce::TextEditor::textColourId, juce::Colours::black);
    label.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00000000));
}

// An empty text when nothing is selected makes a stored port that is not in the list show as a
// blank box instead of a wrong name.
void stylePortBox(juce::ComboBox& box)
{
    box.setEditableText(false);
    box.setJustificationType(juce::Justification::centredLeft);
    box.setTextWhenNothingSelected({});
    box.setTextWhenNoChoicesAvailable(juce::translate("(no choices)"));
}
} // namespace

// listenToControls runs before showStoredValues and fillPortLists, so the asynchronous
// notifications those two send reach this component. The look and feel is applied only after every
// child exists.
PreferencesEditComponent::PreferencesEditComponent()
{
    addChildren();
    setUpChildren();
    listenToControls();
    showStoredValues();
    fillPortLists();

    for (auto* child : children())
        child->setLookAndFeel(&lookAndFeel);
    setSize(width, height);
}

// Each child drops its pointer to the lookAndFeel member before the members are destroyed.
PreferencesEditComponent::~PreferencesEditComponent()
{
    for (auto* child : children())
        child->setLookAndFeel(nullptr);
}

void PreferencesEditComponent::addChildren()
{
    // addAndMakeVisible puts each new child on top, so the order of children() is also the
    // stacking order from back to front.
    for (auto* child : children())
        addAndMakeVisible(child);
}

void PreferencesEditComponent::setUpChildren()
{
    midiPortGroup.setText(CQVWResource::getString("PreferencesDialogGroupMidiPort"));
    otherGroup.setText(CQVWResource::getString("PreferencesDialogGroupOther"));
    stylePortBox(inputPortComboBox);
    stylePortBox(outputPortComboBox);
    manualPortsToggle.setButtonText(CQVWResource::getString("PreferencesDialogMidiPortManualSetting"));
    autoReceiveToggle.setButtonText(CQVWResource::getString("PreferencesDialogAutoReceive"));
    warnBeforeWritingToggle.setButtonText(CQVWResource::getString("PreferencesDialogWarningBeforeWriting"));
    styleLabel(inputPortLabel, CQVWResource::getString("PreferencesDialogMidiInPort"));
    styleLabel(outputPortLabel, CQVWResource::getString("PreferencesDialogMidiOutPort"));
    cancelButton.setButtonText(CQVWResource::getString("CommonCancel"));
    okButton.setButtonText(CQVWResource::getString("CommonOK"));
    styleLabel(fontSizeLabel, CQVWResource::getString("PreferencesDialogFontSize"));
    // Whole steps from 0 to lastStep. The value label shows step + 1, so the user sees 1 to 5.
    fontSizeSlider.setRange(0.0, lastStep, 1.0);
    fontSizeSlider.setSliderStyle(juce::Slider::LinearHorizontal);
    fontSizeSlider.setTextBoxStyle(juce::Slider::NoTextBox, false, 80, 20);
    // "3" is only a first text; showStoredValues replaces it with the stored step.
    styleLabel(fontSizeValueLabel, "3");
}

void PreferencesEditComponent::listenToControls()
{
    inputPortComboBox.addListener(this);
    outputPortComboBox.addListener(this);
    // The casts give the initializer list the one element type it needs to hold the toggles and
    // the text buttons together.
    for (juce::Button* button : { (juce::Button*) &manualPortsToggle, (juce::Button*) &autoReceiveToggle,
                                  (juce::Button*) &warnBeforeWritingToggle, (juce::Button*) &cancelButton,
                                  (juce::Button*) &okButton })
        button->addListener(this);
    fontSizeSlider.addListener(this);
}

void PreferencesEditComponent::showStoredValues()
{
    using namespace x52718_preferences;
    // A missing key reads as 0, which stepOfRowHeight turns into step 0 (0 <= 20).
    initialRowHeight = preferences().getInt(ProgramListHeightKey, 0);

    // The toggle is the inverse of the auto-scan key. Auto-scan defaults to true, so manual
    // setting starts unchecked.
    manualPortsToggle.setToggleState(! preferences().getBool(MidiPortAutoScanKey, true), juce::dontSendNotification);
    autoReceiveToggle.setToggleState(preferences().getBool(AutoReceiveKey, true), juce::dontSendNotification);
    warnBeforeWritingToggle.setToggleState(preferences().getBool(WarnBeforeWritingKey, true), juce::dontSendNotification);

    const int step = stepOfRowHeight(initialRowHeight);
    // The label is set directly here because the slider's asynchronous notification reaches
    // sliderValueChanged only later.
    fontSizeSlider.setValue(step, juce::sendNotificationAsync);
    fontSizeValueLabel.setText(juce::String(step + 1), juce::dontSendNotification);

    // The port boxes can be used only while manual setting is checked.
    inputPortComboBox.setEnabled(manualPortsToggle.getToggleState());
    outputPortComboBox.setEnabled(manualPortsToggle.getToggleState());
}

void PreferencesEditComponent::fillPortLists()
{
    using namespace x52718_preferences;
    fillPortList(inputPortComboBox, inputPortNames, CQVWMidi::getNumberOfSources(), &CQVWMidi::getSourceName,
                 preferences().getString(MidiInPortKey));
    fillPortList(outputPortComboBox, outputPortNames, CQVWMidi::getNumberOfDestinations(),
                 &CQVWMidi::getDestinationName, preferences().getString(MidiOutPortKey));
}

// In the order of childBounds, which is also the children's order from back to front.
juce::Array<juce::Component*> PreferencesEditComponent::children()
{
    return { &otherGroup,        &midiPortGroup,   &inputPortComboBox, &outputPortComboBox, &manualPortsToggle,
             &autoReceiveToggle, &warnBeforeWritingToggle, &inputPortLabel, &outputPortLabel, &cancelButton,
             &okButton,          &fontSizeLabel,   &fontSizeSlider,    &fontSizeValueLabel };
}

// Item IDs are i + 1 because a ComboBox treats ID 0 as no selection. The first name equal to
// preferred wins, even if a later port has the same name. With no match, match stays -1 and
// setSelectedId(0) leaves the box empty. If preferred is the name at index 2, ID 3 is selected.
void PreferencesEditComponent::fillPortList(juce::ComboBox& box, juce::StringArray& names, int count,
                                            juce::String (*nameOf)(int), const juce::String& preferred)
{
    names.clear();
    int match = -1;
    for (int i = 0; i < count; ++i)
    {
        const auto name = nameOf(i);
        names.add(name);
        box.addItem(name, i + 1);
        if (match < 0 && name == preferred)
            match = i;
    }
    box.setSelectedId(match + 1, juce::sendNotificationAsync);
}

// Out-of-range steps are clamped: step 7 gives 40, and step -1 gives 20.
int PreferencesEditComponent::rowHeightOfStep(int step)
{
    return smallestRowHeight + rowHeightStep * juce::jlimit(0, lastStep, step);
}

// Returns the smallest step whose height is at least rowHeight, which rounds up. A height of 27
// gives step 2 (30), and anything above 35 gives step 4.
int PreferencesEditComponent::stepOfRowHeight(int rowHeight)
{
    for (int step = 0; step < lastStep; ++step)
        if (rowHeight <= rowHeightOfStep(step))
            return step;
    return lastStep;
}

void PreferencesEditComponent::paint(juce::Graphics& g)
{
    g.fillAll(x52718_ui::DefaultLookAndFeel::isDarkDevice() ? juce::Colour(0xff333333) : juce::Colours::white);
}

void PreferencesEditComponent::resized()
{
    const auto all = children();
    // children() and childBounds must list the same number of components in the same order.
    jassert((size_t) all.size() == childBounds.size());
    for (size_t i = 0; i < childBounds.size(); ++i)
        all[(int) i]->setBounds(childBounds[i]);
}

// Selections are read only when OK is pressed, so a change needs no action here.
void PreferencesEditComponent::comboBoxChanged(juce::ComboBox*) {}

void PreferencesEditComponent::sliderValueChanged(juce::Slider* slider)
{
    if (slider == &fontSizeSlider)
        fontSizeValueLabel.setText(juce::String((int) fontSizeSlider.getValue() + 1), juce::dontSendNotification);
}

void PreferencesEditComponent::buttonClicked(juce::Button* button)
{
    // The boxes follow the toggle at once, but nothing is stored until OK.
    if (button == &manualPortsToggle)
    {
        inputPortComboBox.setEnabled(manualPortsToggle.getToggleState());
        outputPortComboBox.setEnabled(manualPortsToggle.getToggleState());
    }
    else if (button == &cancelButton)
    {
        // The height read at build time is written back even if it was never changed, and the
        // broadcaster's update is posted to run later instead of within this call.
        preferences().setInt(x52718_preferences::ProgramListHeightKey, initialRowHeight);
        application::PreferencesDataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
        endDialog(0);
    }
    else if (button == &okButton)
    {
        storeValues();
        endDialog(1);
    }
}

juce::String PreferencesEditComponent::chosenPort(const juce::ComboBox& box, const juce::StringArray& names,
                                                  const char* key)
{
    // The index is -1 when the box shows nothing. For example, a stored port that is not connected
    // now is returned unchanged from the store.
    const int index = box.getSelectedItemIndex();
    if (index >= 0 && index < names.size())
        return names[index];
    return preferences().getString(key);
}

void PreferencesEditComponent::storeValues()
{
    using namespace x52718_preferences;
    auto& store = preferences();
    store.setBool(WarnBeforeWritingKey, warnBeforeWritingToggle.getToggleState());
    store.setBool(AutoReceiveKey, autoReceiveToggle.getToggleState());
    store.setBool(MidiPortAutoScanKey, ! manualPortsToggle.getToggleState());
    // Stored whether or not the boxes are enabled.
    store.setString(MidiInPortKey, chosenPort(inputPortComboBox, inputPortNames, MidiInPortKey));
    store.setString(MidiOutPortKey, chosenPort(outputPortComboBox, outputPortNames, MidiOutPortKey));
    // Stores the height that stands for the step. For example, slider value 3 gives 35.
    store.setInt(ProgramListHeightKey, rowHeightOfStep((int) fontSizeSlider.getValue()));
}

void PreferencesEditComponent::endDialog(int result)
{
    // Ends only a DialogWindow that contains this component; otherwise the click changes nothing
    // beyond what was stored.
    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState(result);
}
