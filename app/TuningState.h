#pragma once

#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "data/TuningKind.h"

#include <juce_core/juce_core.h>

#include <array>
#include <utility>

// What the tuning editor is editing, shared by the editor, the working copies, the undo actions
// and the Scala import and export. Message thread only.

using TuneOctEditBuffer = std::array<juce::uint8, x52718_data::TuneOctData::binarySize>;
using TuneScaleEditBuffer = std::array<juce::uint8, x52718_data::TuneScaleData::binarySize>;

// 0 to 5: user octaves 1 to 6; 6 to 11: user scales 1 to 6.
extern juce::uint8 currentTuningSlot;

// The octave page (0 to 10) the tuning editor shows in scale mode: notes 12p to 12p + 11.
extern juce::uint8 currentOctavePage;

extern x52718_data::TuneOctData workingTuneOct;
extern TuneOctEditBuffer tuneOctEditBuffer;

extern x52718_data::TuneScaleData workingTuneScale;
extern TuneScaleEditBuffer tuneScaleEditBuffer;

// The slot rule lives with the tuning kind; these names are the ones the editor's code uses.
using x52718_data::firstScaleSlot;
using x52718_data::forSlotKind;
using x52718_data::isOctaveSlot;
using x52718_data::octaveSlotOf;
using x52718_data::scaleSlotOf;
using x52718_data::tuningSlotOfScale;
using x52718_data::userSlotCount;

// Calls action(kind, userRecord) for the current tuning slot (see forSlotKind).
template <typename Action>
decltype(auto) forCurrentSlotKind(Action&& action)
{
    return forSlotKind(currentTuningSlot, std::forward<Action>(action));
}
