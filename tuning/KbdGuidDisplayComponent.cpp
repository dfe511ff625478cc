#include "tuning/KbdGuidDisplayComponent.h"

#include "midi/MidiNoteReceiveTask.h"
#include "resources/Artwork.h"

KbdGuidDisplayComponent::KbdGuidDisplayComponent(int noteNumber)
    : note(noteNumber & 127),
      light(note == 127 ? juce::String("Tuning/NoteLight127") : "Tuning/NoteLight" + juce::String(note % 12))
{
    setSize(42, 16);
    setInterceptsMouseClicks(false, false);
}

void KbdGuidDisplayComponent::paint(juce::Graphics& g)
{
    if (x52718_midi::MidiNoteReceiveTask::incomingKeyStates[(size_t) note] == 0)
        return;

    // The lights are drawn at twice their size; note 127's lies on the short last octave.
    const float lightWidth = note == 127 ? 30.0f : 42.0f;
    g.drawImage(light.get(), juce::Rectangle<float>(0.0f, 0.0f, lightWidth, 16.0f));
}
