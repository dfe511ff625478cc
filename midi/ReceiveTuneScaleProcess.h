#pragma once

#include "data/TuneScaleData.h"
#include "midi/CommunicationProcessFrame.h"

namespace x52718_midi
{
// Moves one user tuning scale from the instrument into the record, slot 0 to 5. No Cancel.
class ReceiveTuneScaleProcess : public CommunicationProcessFrame
{
public:
    ReceiveTuneScaleProcess(int slot, x52718_data::TuneScaleData& scale);

    int execute() override;

private:
    const int slot;
    x52718_data::TuneScaleData& scale;
};
} // namespace x52718_midi
