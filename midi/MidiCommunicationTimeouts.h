#pragma once

namespace x52718_midi
{
// How long each exchange waits for the instrument. The defaults are the shipped values; tests
// install small ones so that a silent instrument costs milliseconds, not seconds.
struct MidiCommunicationTimeouts
{
    int identityReplyMs = 3000;
    int programReceiveMs = 8000;
    int globalReceiveMs = 5000;
    int tuningReceiveMs = 5000;
    int writeAckMs = 3000;      // program, global data and tuning writes
    int currentDataAckMs = 5000; // live sends to the edit buffers
    int threadStopMs = 2000;    // how long the dialog waits for a communication thread to end

    static MidiCommunicationTimeouts get();
    static void set(const MidiCommunicationTimeouts& timeouts);
};
} // namespace x52718_midi
