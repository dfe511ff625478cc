#pragma once

#include "data/ProgramData.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "midi/BackgroundDeviceSearch.h"
#include "midi/LiveSendSink.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace x52718_midi
{
class DeviceInquiry;

// The instrument of the session, and what is held for it. The identity step of every exchange
// and every live send runs here, so that all of them keep to one instrument: the one found
// first (its global channel, and the port opening it answered through). While it answers, a
// sorvatone on another channel is passed over; another is taken only once it no longer answers
// within the identity wait, and then it is the session's instrument.
//
// A live value that found no instrument (nothing answered, or the port went) is held, the
// newest of each kind. All held values go once the instrument answers again: with the next live
// value of any kind, after a live send that it answered, at the end of a search, and at the
// regular retry, which asks it with one held value at a time (the others follow its answer).
// With automatic ports a lost port also makes the instrument looked for in the background.
class InstrumentConnection : private juce::Timer
{
public:
    // senders take the values that go now (the live senders); exchangeRunning tells whether a
    // modal exchange has the instrument, which drops everything held.
    InstrumentConnection(LiveSendSink& senders, std::function<bool()> exchangeRunning);
    ~InstrumentConnection() override;

    // The identity step (any thread): asks the inquiry for the session's instrument, learns it
    // on success. The inquiry's codes.
    int identify(DeviceInquiry& inquiry);
    // The session's instrument: its channel (-1 before the first found), the port opening it
    // last answered through, and whether its last identity step found it.
    int getChannel() const;
    uint32_t getOpening() const;
    bool hasAnsweredLately() const;

    // Message thread. A new live value: held as the newest of its kind; everything held goes
    // when the port can be reached.
    void deliver(const x52718_data::ProgramData& program);
    void deliver(const x52718_data::TuneScaleData& scale);
    void deliver(const x52718_data::TuneOctData& octave);
    // A live send found no instrument: its value is held again, unless a newer one of its kind
    // has come since (newest false).
    void unanswered(const x52718_data::ProgramData& program, bool newest);
    void unanswered(const x52718_data::TuneScaleData& scale, bool newest);
    void unanswered(const x52718_data::TuneOctData& octave, bool newest);
    // A live send was answered: whatever is held follows it.
    void answered();

    bool hasHeldValues() const noexcept { return heldProgram || heldScale || heldOctave; }
    void dropHeldValues();

    BackgroundDeviceSearch& getBackgroundSearch() noexcept { return backgroundSearch; }
    static constexpr int shippedRetryIntervalMs = 1000;
    void setRetryInterval(int milliseconds) noexcept { retryIntervalMs = milliseconds; }

private:
    template <typename Value>
    void holdNewest(const Value& value, std::optional<Value>& held);
    template <typename Value>
    void holdAgain(const Value& value, bool newest, std::optional<Value>& held);
    // Hands every held value to the senders (or only the first, as the retry's question) once
    // the port can be reached; false while it cannot. Drops them while an exchange runs.
    bool sendHeldValues(bool all = true);
    bool portReachable() const;
    void waitForTheInstrument();
    void timerCallback() override;

    LiveSendSink& senders;
    std::function<bool()> exchangeRunning;

    mutable std::mutex instrumentLock;
    int channel = -1;
    uint32_t opening = 0;
    bool answeredLately = false;

    std::optional<x52718_data::ProgramData> heldProgram;
    std::optional<x52718_data::TuneScaleData> heldScale;
    std::optional<x52718_data::TuneOctData> heldOctave;
    BackgroundDeviceSearch backgroundSearch { [this] { return sendHeldValues(); } };
    int retryIntervalMs = shippedRetryIntervalMs;

    JUCE_DECLARE_NON_COPYABLE(InstrumentConnection)
};
} // namespace x52718_midi
