#pragma once

#include "app/CurrentTuneData.h"
#include "app/CurrentTuneScaleDataObserver.h"
#include "data/TuneScaleData.h"

namespace x52718_data
{
// The user tuning scale the tuning editor works on. Its paste is one of the built-in scales.
class CurrentTuneScaleData : public CurrentTuneData<CurrentTuneScaleData, TuneScaleData, CurrentTuneScaleDataObserver,
                                                    &CurrentTuneScaleDataObserver::currentTuneScaleDataChanged>
{
public:
    // Every slot loads: one whose low byte is 6 or more loads scale 0.
    void selectUserScale(int slot) { loadUserSlot(slot); }

    // Fills the edit buffer with built-in scale templateIndex (0 to 22) and stores it into the
    // current user scale as the transaction "PasteTuneScale". Callers call notifyChanged()
    // after it. Another index pastes nothing and answers false.
    static bool pasteTuneScale(unsigned templateIndex);

    // Stores tuneScaleEditBuffer into user scale slot of the library.
    static void setTuneScaleToTuningList(int slot) { storeEditBuffer(slot); }
};
} // namespace x52718_data
