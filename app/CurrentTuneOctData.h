#pragma once

#include "app/CurrentTuneData.h"
#include "app/CurrentTuneOctDataObserver.h"
#include "data/TuneOctData.h"

namespace x52718_data
{
// The user tuning octave the tuning editor works on. Its paste is the equal-tempered octave.
class CurrentTuneOctData : public CurrentTuneData<CurrentTuneOctData, TuneOctData, CurrentTuneOctDataObserver,
                                                  &CurrentTuneOctDataObserver::currentTuneOctDataChanged>
{
public:
    // A slot above 6 prints a message and loads nothing.
    void selectUserOctave(int slot);

    // Fills the edit buffer with the equal-tempered octave, stores it into the current user
    // octave as the transaction "PasteTuneOct" and notifies.
    void pasteTuneOct();

    // Stores tuneOctEditBuffer into user octave slot of the library.
    static void setTuneOctToTuningList(int slot) { storeEditBuffer(slot); }
};
} // namespace x52718_data
