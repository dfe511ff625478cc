#pragma once

#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"

#include <juce_core/juce_core.h>

#include <array>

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

// Whether a tuning slot byte names a user octave (0 to 5) rather than a user scale.
inline bool isOctaveSlot(juce::uint8 tuningSlot) noexcept { return tuningSlot < 6; }

// The user octave a tuning slot byte stands for: the byte itself below 6, else octave 0.
inline int octaveSlotOf(juce::uint8 tuningSlot) noexcept { return tuningSlot < 6 ? tuningSlot : 0; }

// The user scale a tuning slot byte stands for: the byte minus 6 from 6 on, else scale 0.
inline int scaleSlotOf(juce::uint8 tuningSlot) noexcept { return tuningSlot >= 6 ? tuningSlot - 6 : 0; }
