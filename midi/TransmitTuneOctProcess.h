#pragma once

#include "data/TuneOctData.h"
#include "midi/CommunicationProcessFrame.h"

namespace x52718_midi
{
// Moves one user tuning octave from the record into the instrument, slot 0 to 5. No Cancel.
class TransmitTuneOctProcess : public CommunicationProcessFrame
{
public:
    TransmitTuneOctProcess(int slot, const x52718_data::TuneOctData& octave);

    int execute() override;

private:
    const int slot;
    const x52718_data::TuneOctData& octave;
};
} // namespace x52718_midi
