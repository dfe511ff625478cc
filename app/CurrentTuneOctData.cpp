#include "app/CurrentTuneOctData.h"

#include <cstdio>

namespace x52718_data
{
void CurrentTuneOctData::selectUserOctave(int slot)
{
    if (slot > userSlotCount)
    {
        std::printf("TuneOct Change invalid:%03d\n", slot);
        return;
    }
    loadUserSlot(slot);
}

void CurrentTuneOctData::pasteTuneOct()
{
    // A default octave is the equal-tempered one: entry i is (i, 0, 0).
    tuneOctEditBuffer = TuneOctData().binary;

    storePastedBuffer();
    notifyChanged();
}
} // namespace x52718_data
