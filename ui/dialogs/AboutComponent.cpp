/*
 * Builds the content of the about box: two black labels over the foot of the about picture, which
 * is drawn on white at the fixed 600 by 400 size. A click anywhere, labels included, ends the
 * dialog that holds it.
 */
#include "ui/dialogs/AboutComponent.h"

#include "resources/Artwork.h"

namespace
{
void styleLabel(juce::Label& label, juce::Justification justification)
{
    label.setFont(juce::Font(15.0f, juce::Font::plain).withTypefaceStyle("Regular"));
    label.setJustificationType(justification);
    label.setEditable(false, false, false);
    label.setColour(juce::TextEditor::textColourId, juce::Colours::black);
    label.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00000000));
    // The picture's foot is white whatever the colour scheme, so the texts are black.
    label.setColour(juce::Label::textColourId, juce::Colours::black);
    // Clicks reach the box, which closes on any of them.
    label.setInterceptsMouseClicks(false, false);
}

juce::String applicationVersion()
{
    // Falls back to the build's version string when no application instance exists.
    if (auto* application = juce::JUCEApplicationBase::getInstance())
        return application->getApplicationVersion();
    return JUCE_APPLICATION_VERSION_STRING;
}
} // namespace

AboutComponent::AboutComponent()
{
    versionLabel.setText(juce::translate("version: 0.0.0"), juce::dontSendNotification);
    styleLabel(versionLabel, juce::Justification::centredRight);
    addAndMakeVisible(versionLabel);
    versionLabel.setBounds(344, 368, 246, 24);

    noticeLabel.setText("A librarian for the VELK sorvatone", juce::dontSendNotification);
    styleLabel(noticeLabel, juce::Justification::centredLeft);
    addAndMakeVisible(noticeLabel);
    noticeLabel.setBounds(16, 368, 280, 24);

    aboutImage = artwork::getImage("About/Picture");

    versionLabel.setText("version: " + applicationVersion(), juce::dontSendNotification);
    setSize(width, height);
}

void AboutComponent::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::white);
    g.setColour(juce::Colours::black);
    // Scales the whole picture to the component's size, whatever the image's own dimensions are.
    g.drawImage(aboutImage, 0, 0, width, height, 0, 0, aboutImage.getWidth(), aboutImage.getHeight());
}

void AboutComponent::resized() {}

void AboutComponent::mouseDown(const juce::MouseEvent&)
{
    // Nothing happens when the box is not inside a dialog window.
    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState(0);
}
