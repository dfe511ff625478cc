#pragma once

#include <juce_core/juce_core.h>

namespace x52718_menu
{
// The Scala keyboard map written beside an exported tuning: every key maps to its own degree, and
// the reference note and frequency place the tuning's first entry where it sounds. Lines end with
// CR LF; the file writer puts the comment line with the file name in front.
class KeyboardMapExportText
{
public:
    // mapSize: 12 for a user octave, 128 for a user scale. firstEntryCents: the pitch of the
    // tuning's first entry in cents, as the scale export left it.
    static juce::String build(int mapSize, float firstEntryCents);
};
} // namespace x52718_menu
