#pragma once

#include "data/TuneScaleData.h"
#include "midi/CommunicationProcessFrame.h"

namespace x52718_midi
{
// Moves one user tuning scale from the record into the instrument, slot 0 to 5. No Cancel.
class TransmitTuneScaleProcess : public CommunicationProcessFrame
{
public:
    TransmitTuneScaleProcess(int slot, const x52718_data::TuneScaleData& scale);

    int execute() override;

private:
    const int slot;
    const x52718_data::TuneScaleData& scale;
};
} // namespace x52718_midi
