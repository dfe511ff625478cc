#pragma once

#include "resources/Artwork.h"
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The light of one MIDI note (0 to 127) over its octave in the page strip: its key shows red
// while the instrument holds the note. It only paints; the editor repaints it when the note
// changes. Clicks go through to the page selector below.
class KbdGuidDisplayComponent : public juce::Component
{
public:
    explicit KbdGuidDisplayComponent(int note);

    int getNote() const noexcept { return note; }

    void paint(juce::Graphics&) override;

private:
    const int note;
    artwork::LazyImage light;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KbdGuidDisplayComponent)
};
