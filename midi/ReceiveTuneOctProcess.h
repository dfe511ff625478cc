#pragma once

#include "data/TuneOctData.h"
#include "midi/CommunicationProcessFrame.h"

namespace x52718_midi
{
// Moves one user tuning octave from the instrument into the record, slot 0 to 5. No Cancel.
class ReceiveTuneOctProcess : public CommunicationProcessFrame
{
public:
    ReceiveTuneOctProcess(int slot, x52718_data::TuneOctData& octave);

    int execute() override;

private:
    const int slot;
    x52718_data::TuneOctData& octave;
};
} // namespace x52718_midi
