/*
 * Paints one pitch-class light over the large keyboard, only while incomingPitchClassStates holds
 * a non-zero value for its class.
 */
#include "tuning/OctGuidDisplayComponent.h"

#include "midi/MidiNoteReceiveTask.h"
#include "resources/Artwork.h"

OctGuidDisplayComponent::OctGuidDisplayComponent(int pc)
    : pitchClass(pc % 12), light("Tuning/KeyLight" + juce::String(pitchClass))
{
    setSize(width, height);
    setInterceptsMouseClicks(false, false);
}

void OctGuidDisplayComponent::paint(juce::Graphics& g)
{
    if (x52718_midi::MidiNoteReceiveTask::incomingPitchClassStates[(size_t) pitchClass] != 0)
        g.drawImage(light.get(), getLocalBounds().toFloat());
}
