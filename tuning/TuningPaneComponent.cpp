/*
 * Draws the tab's background picture and its overlay through a cache keyed by colour scheme, and
 * places the one editor child at a fixed x offset.
 */
#include "tuning/TuningPaneComponent.h"

#include "midi/MidiDeviceManager.h"
#include "resources/Artwork.h"

TuningPaneComponent::TuningPaneComponent()
    : editor(std::make_unique<TuningEditComponent>())
{
    addAndMakeVisible(*editor);
    setSize(790, 520);
}

TuningPaneComponent::~TuningPaneComponent() = default;

juce::StringArray TuningPaneComponent::pictureNames(bool dark)
{
    juce::StringArray names { "Tuning/PaneBackground", "Tuning/PaneOverlay", "Tuning/Keyboard" };
    // Each base name goes through artwork::nameForScheme, so the list has three names per scheme.
    for (auto& name : names)
        name = artwork::nameForScheme(name, dark);
    return names;
}

void TuningPaneComponent::paint(juce::Graphics& g)
{
    const bool dark = midi::MidiDeviceManager::isDarkDevice();
    // The cache key is 1 for dark and 0 for light. The lambda stretches the picture over the
    // bounds and the overlay into a fixed 2160 by overlayHeight area from the origin, whatever the
    // component size; a picture that is missing is skipped.
    background.draw(g, getLocalBounds(), dark ? 1 : 0, [this, dark](juce::Graphics& at)
    {
        auto* picture = dark ? darkBackground.get() : lightBackground.get();
        auto* overlay = dark ? darkOverlay.get() : lightOverlay.get();
        if (picture != nullptr)
            picture->drawWithin(at, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
        if (overlay != nullptr)
            overlay->drawWithin(at, juce::Rectangle<float>(0.0f, 0.0f, 2160.0f, (float) overlayHeight),
                                juce::RectanglePlacement::stretchToFit, 1.0f);
    });
}

void TuningPaneComponent::resized()
{
    // The width is the editor's own page width, so the pane's size never stretches the editor.
    editor->setBounds(editorX, 0, TuningEditComponent::pageWidth, getHeight());
}
