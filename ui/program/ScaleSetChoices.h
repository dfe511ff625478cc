#pragma once

#include <juce_core/juce_core.h>

namespace ui
{
// The 35 scale-set choices of a program (combo ids 1 to 35) and their mapping to the program's
// scale-set byte: ids 1 to 23 are the built-in tuning templates (bytes 0 to 22), ids 24 to 29 the
// user scales 1 to 6 (bytes 128 to 133), ids 30 to 35 the user octaves 1 to 6 (bytes 134 to 139).
class ScaleSetChoices
{
public:
    static constexpr int firstId = 1;
    static constexpr int lastId = 35;

    // Captions in id order (entry 0 is id 1) as the program list shows them ("User Scale 1").
    static const juce::StringArray& listCaptions();
    // Captions in id order as the program tuning dialog shows them ("UserScale1"), before
    // translation.
    static const juce::StringArray& dialogCaptions();

    // 255 counts as 0; a byte without an entry of its own gives id 1.
    static int idForByte(int scaleSetByte) noexcept;
    // The byte for an id 1 to 35; -1 for any other id (no choice).
    static int byteForId(int id) noexcept;
};
} // namespace ui
