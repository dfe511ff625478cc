#include "app/TuningState.h"

juce::uint8 currentTuningSlot = firstScaleSlot;
juce::uint8 currentOctavePage = 5;

// The working records start as equal temperament (their default contents); the edit buffers
// stay zero until the tuning editor first selects a slot or a paste fills them.
x52718_data::TuneOctData workingTuneOct;
TuneOctEditBuffer tuneOctEditBuffer {};

x52718_data::TuneScaleData workingTuneScale;
TuneScaleEditBuffer tuneScaleEditBuffer {};
