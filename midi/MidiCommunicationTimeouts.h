#pragma once

#include <functional>
#include <memory>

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
    // How long the library write listens for a different answer to its global read: twice the first
    // answer's time plus the margin, at most the cap.
    int secondAnswerMarginMs = 100;
    int secondAnswerMaxMs = 300;
    // How long after an Ack or a Nak the next request of a run waits, so that a doubled one (a
    // merger's copy crosses a DIN cable 2.6 ms after the first) is on the line before it goes
    // and is not taken for its answer.
    int repeatSettleMs = 10;

    static MidiCommunicationTimeouts get();
    static void set(const MidiCommunicationTimeouts& timeouts);

    // True when nothing can arrive for a wait within the given milliseconds. The application
    // installs none, and every wait for the instrument runs its full time; a test whose
    // instrument knows that it will stay silent installs one, and a wait with nothing to take
    // then ends at once, with the same result as when its time runs out. Empty: none.
    using SilenceCheck = std::function<bool(int remainingMs)>;
    static void setSilenceCheck(SilenceCheck check);
    static std::shared_ptr<const SilenceCheck> getSilenceCheck();
};
} // namespace x52718_midi
