#pragma once

#include <juce_core/juce_core.h>

namespace x52718_file
{
// The user tuning that Scala files are imported into and exported from. The file layer knows
// nothing of the tuning editor: the application tells it which slot is selected and stores an
// imported tuning for it.
class ScalaTuningTarget
{
public:
    virtual ~ScalaTuningTarget() = default;

    // 0 to 5: user octaves 1 to 6; 6 to 11: user scales 1 to 6 (a byte beyond stands for the
    // library's spare scale).
    virtual juce::uint8 selectedTuningSlot() const = 0;

    // An imported tuning for the slot: three bytes per note (12 notes for an octave slot, 128
    // for a scale slot) and one negative-cent flag per note.
    virtual void storeImportedTuning(juce::uint8 slot, const juce::uint8* entries, const juce::uint8* negativeCent) = 0;

    // The target of every Scala import and export; null until the application sets one.
    static ScalaTuningTarget* get() noexcept;
    static void set(ScalaTuningTarget* target) noexcept;
};
} // namespace x52718_file
