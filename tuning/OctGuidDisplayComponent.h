#pragma once

#include "resources/Artwork.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The light of one key (pitch class 0 to 11) of the tuning editor's large keyboard: red while a
// note of that pitch class is held (within the page shown when a scale is edited). The twelve
// lie on top of each other over the keyboard; clicks go through to the keyboard's boxes.
class OctGuidDisplayComponent : public juce::Component
{
public:
    static constexpr int width = 450;
    static constexpr int height = 186;

    explicit OctGuidDisplayComponent(int pitchClass);

    void paint(juce::Graphics&) override;

private:
    const int pitchClass;
    artwork::LazyImage light;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OctGuidDisplayComponent)
};
