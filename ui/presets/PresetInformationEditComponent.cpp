/*
 * Builds the preset information form at fixed pixel positions and ends the dialog that encloses
 * it. The constructor lays out five label and text editor rows, then the version and program count
 * sliders and the two buttons, and hands every child the member look and feel; the destructor
 * takes it back from each one. OK first copies the fields into the information record and marks
 * the form confirmed, then asks the enclosing DialogWindow to leave its modal state. Cancel only
 * ends the modal state.
 */
#include "ui/presets/PresetInformationEditComponent.h"

namespace
{
constexpr int labelLeft = 24;
constexpr int labelWidth = 120;
constexpr int fieldLeft = 152;
constexpr int rowHeight = 24;

// Editors are single line, and Return does not insert a line break. Only the editors flagged with
// transparentShadow lose the default shadow colour; the others keep it.
void setUpEditor(juce::TextEditor& editor, bool transparentShadow)
{
    editor.setMultiLine(false, true);
    editor.setReturnKeyStartsNewLine(false);
    editor.setReadOnly(false);
    editor.setScrollbarsShown(true);
    editor.setCaretVisible(true);
    editor.setPopupMenuEnabled(true);
    editor.setText({});
    editor.setColour(juce::TextEditor::outlineColourId, juce::Colours::black);
    if (transparentShadow)
        editor.setColour(juce::TextEditor::shadowColourId, juce::Colours::transparentBlack);
}

void setUpLabel(juce::Label& label, const char* caption)
{
    label.setText(juce::translate(caption), juce::dontSendNotification);
    label.setFont(juce::Font(15.0f, juce::Font::plain).withTypefaceStyle("Regular"));
    label.setJustificationType(juce::Justification::centredLeft);
    label.setEditable(false, false, false);
    label.setColour(juce::Label::textColourId, juce::Colours::black);
    label.setColour(juce::TextEditor::textColourId, juce::Colours::black);
    label.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
}

// Values change only through the increment and decrement buttons.
void setUpSlider(juce::Slider& slider, double maximum)
{
    slider.setSliderStyle(juce::Slider::IncDecButtons);
    slider.setTextBoxStyle(juce::Slider::TextBoxLeft, true, 80, 20);
    // Whole numbers only, from 1 up to maximum: 1 to 1000 for the version and 1 to 200 for the
    // program count.
    slider.setRange(1.0, maximum, 1.0);
}
} // namespace

PresetInformationEditComponent::PresetInformationEditComponent()
{
    // Holds references to the members, so the table below sets up the real labels and editors, not
    // copies of them.
    struct Row
    {
        juce::Label& label;
        const char* caption;
        juce::TextEditor& editor;
        bool transparentShadow;
    };
    const Row rows[] = {
        { dataIdLabel, "data ID", dataIdEditor, true },
        { displayNameLabel, "display name", displayNameEditor, true },
        { authorLabel, "author", authorEditor, false },
        { dateLabel, "date", dateEditor, false },
        { copyrightLabel, "copyright", copyrightEditor, true },
    };
    int top = 24;
    for (const auto& row : rows)
    {
        setUpLabel(row.label, row.caption);
        row.label.setBounds(labelLeft, top, labelWidth, rowHeight);
        addAndMakeVisible(row.label);
        setUpEditor(row.editor, row.transparentShadow);
        row.editor.setBounds(fieldLeft, top, 288, rowHeight);
        addAndMakeVisible(row.editor);
        top += 40;
    }

    setUpLabel(versionLabel, "version");
    versionLabel.setBounds(labelLeft, 224, labelWidth, rowHeight);
    addAndMakeVisible(versionLabel);
    setUpSlider(versionSlider, 1000.0);
    versionSlider.setBounds(fieldLeft, 224, 150, rowHeight);
    versionSlider.addListener(this);
    addAndMakeVisible(versionSlider);

    setUpLabel(programCountLabel, "Program       1  ~");
    programCountLabel.setColour(juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    programCountLabel.setBounds(labelLeft, 264, 96, rowHeight);
    addAndMakeVisible(programCountLabel);
    setUpSlider(programCountSlider, 200.0);
    programCountSlider.setBounds(fieldLeft, 264, 150, rowHeight);
    programCountSlider.addListener(this);
    addAndMakeVisible(programCountSlider);

    okButton.setButtonText(juce::translate("OK"));
    okButton.setBounds(272, 320, 78, rowHeight);
    cancelButton.setButtonText(juce::translate("Cancel"));
    cancelButton.setBounds(360, 320, 78, rowHeight);
    for (auto* button : { &okButton, &cancelButton })
    {
        button->addListener(this);
        addAndMakeVisible(button);
    }

    // children() names all 16 components added above, so each of them draws with the member look
    // and feel.
    for (auto* child : children())
        child->setLookAndFeel(&lookAndFeel);
    lookAndFeel.setColour(juce::TextEditor::focusedOutlineColourId, juce::Colours::black);
    setSize(480, 380);
}

PresetInformationEditComponent::~PresetInformationEditComponent()
{
    // Detaches each child from the look and feel that is destroyed along with this component.
    for (auto* child : children())
        child->setLookAndFeel(nullptr);
}

juce::Array<juce::Component*> PresetInformationEditComponent::children()
{
    return { &displayNameEditor, &authorEditor, &dateEditor, &copyrightEditor, &versionSlider,
             &displayNameLabel, &authorLabel, &dateLabel, &copyrightLabel, &versionLabel,
             &cancelButton, &okButton, &dataIdEditor, &dataIdLabel, &programCountLabel, &programCountSlider };
}

void PresetInformationEditComponent::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xffffffff));
}

void PresetInformationEditComponent::applyToInformation()
{
    // Slider values are whole numbers within their ranges, so the casts to int32 below lose
    // nothing.
    information.DataID = dataIdEditor.getText();
    information.Name = displayNameEditor.getText();
    information.Author = authorEditor.getText();
    information.Date = dateEditor.getText();
    information.Copyright = copyrightEditor.getText();
    information.Version = (juce::int32) versionSlider.getValue();
    information.NumOfProg = (juce::int32) programCountSlider.getValue();
}

void PresetInformationEditComponent::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
    {
        // The record is filled and the flag set before the dialog ends, so whatever runs when the
        // modal state ends already finds the final values.
        applyToInformation();
        confirmed = true;
        endDialog(okResult);
    }
    else if (button == &cancelButton)
    {
        endDialog(cancelResult);
    }
}

void PresetInformationEditComponent::endDialog(int result)
{
    // Outside a DialogWindow nothing happens here, although after OK the record and the confirmed
    // flag are still set.
    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState(result);
}
