#pragma once

namespace x52718_data
{
class ProgramData;
class TuneScaleData;
class TuneOctData;
} // namespace x52718_data

namespace x52718_midi
{
// Where MidiCommunicationManager hands live values once it has accepted them (not busy).
// The manager's own sink queues them into the three background senders; a test installs a
// recording sink to see exactly what would be sent, synchronously and without an instrument.
class LiveSendSink
{
public:
    virtual ~LiveSendSink() = default;
    virtual void queueCurrentProgram(const x52718_data::ProgramData& program) = 0;
    virtual void queueCurrentTuneScale(const x52718_data::TuneScaleData& scale) = 0;
    virtual void queueCurrentTuneOct(const x52718_data::TuneOctData& octave) = 0;
};
} // namespace x52718_midi
