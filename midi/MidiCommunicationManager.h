#pragma once

#include "base/Singleton.h"
#include "data/ProgramData.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "midi/AsyncCurrentProgramTransmitter.h"
#include "midi/AsyncCurrentTuneOctTransmitter.h"
#include "midi/AsyncCurrentTuneScaleTransmitter.h"
#include "midi/BackgroundDeviceSearch.h"
#include "midi/LiveSendSink.h"
#include "midi/MidiCommunicationProcess.h"
#include "midi/MidiCommunicationView.h"

#include <juce_events/juce_events.h>

#include <mutex>
#include <optional>

namespace x52718_midi
{
// The one place through which the application talks to the instrument: it owns the three
// live senders of the current program, tuning scale and tuning octave, and keeps them apart
// from the modal exchanges (while `busy` is set live values are dropped).
//
// A live value that finds no instrument to send to (no search found one, or its port went and
// does not reopen) is held, the newest of each kind only; in auto-scan mode the instrument is
// looked for in the background. Whenever the instrument can be reached again (a later live send,
// the end of a search, or the port back at one of the regular retries) every held value goes, of
// every kind. A value whose send found the port gone, or a port opened anew under it, is sent
// again, or held, in the same way.
class MidiCommunicationManager : public Singleton<MidiCommunicationManager>,
                                 public juce::DeletedAtShutdown,
                                 private LiveSendSink,
                                 private juce::Timer
{
public:
    MidiCommunicationManager();
    ~MidiCommunicationManager() override;

    // Runs one modal exchange behind the view (message thread): stops the live senders and
    // lets the view run the process until it has ended and the user has dismissed a failure.
    // 0 when the process succeeded, 1 otherwise (failure, Cancel, no connection or no view).
    // The caller sets `busy` around building, running and deleting the process.
    int execute(midi::MidiCommunicationProcess& process);

    // Where the modal exchanges are shown, for the whole process: the program sets it at start
    // (ui::MidiCommunicationWindow::install), before any exchange. Not owned.
    static void setView(midi::MidiCommunicationView* viewToUse) noexcept { view = viewToUse; }

    // Queue a value for the instrument's edit buffer (message thread). Nothing while busy;
    // otherwise the value replaces whatever is pending (or held) for its kind and is sent in
    // the background, newest value only, failures silent.
    void transmitCurrentProgram(const x52718_data::ProgramData& program);
    void transmitCurrentTuneScale(const x52718_data::TuneScaleData& scale);
    void transmitCurrentTuneOct(const x52718_data::TuneOctData& octave);

    // Drops pending and held live values and waits until each live sender has ended, in the
    // order program, scale, octave. Runs before every modal exchange and at shutdown before the
    // ports close.
    void stopTransmitters();

    // Set by the caller of a modal exchange from before it builds the process until after it
    // has deleted it.
    bool busy = false;

    // Replaces where accepted live values go; nullptr restores the background senders.
    // For tests that observe what would be sent.
    void setLiveSendSink(LiveSendSink* sink) noexcept { liveSendSink = sink != nullptr ? sink : this; }

    AsyncCurrentProgramTransmitter& getProgramTransmitter() noexcept { return programTransmitter; }
    AsyncCurrentTuneScaleTransmitter& getTuneScaleTransmitter() noexcept { return tuneScaleTransmitter; }
    AsyncCurrentTuneOctTransmitter& getTuneOctTransmitter() noexcept { return tuneOctTransmitter; }
    BackgroundDeviceSearch& getBackgroundSearch() noexcept { return backgroundSearch; }
    bool hasHeldValues() const noexcept { return heldProgram || heldScale || heldOctave; }

    // How often held values try the port again; for tests.
    static constexpr int shippedRetryIntervalMs = 1000;
    void setRetryInterval(int milliseconds) noexcept { retryIntervalMs = milliseconds; }

private:
    void queueCurrentProgram(const x52718_data::ProgramData& program) override;
    void queueCurrentTuneScale(const x52718_data::TuneScaleData& scale) override;
    void queueCurrentTuneOct(const x52718_data::TuneOctData& octave) override;

    // Whether the chosen ports are open (opened or reopened now if need be).
    bool instrumentReachable();
    // Holds the value as the newest of its kind and sends every held value when the instrument
    // can be reached; otherwise they wait for it (auto-scan: a search is asked for).
    template <typename Value>
    void deliver(const Value& value, std::optional<Value>& held);
    // Hands a send that lost its port back to deliver, as a repeat.
    template <typename Value, typename Transmitter>
    void resendWhenLost(Transmitter& transmitter, std::optional<Value>& held);
    // Sends what is held once the instrument can be reached; false while it cannot.
    bool sendHeldValues();
    void dropHeldValues();
    // The regular retry of held values: they go once the port is back, whenever that is (not
    // every backend reports a port that comes back).
    void timerCallback() override;

    // Declared before the senders, which hold it: one live exchange with the instrument at a
    // time.
    std::mutex liveExchangeLock;
    AsyncCurrentProgramTransmitter programTransmitter { liveExchangeLock };
    AsyncCurrentTuneScaleTransmitter tuneScaleTransmitter { liveExchangeLock };
    AsyncCurrentTuneOctTransmitter tuneOctTransmitter { liveExchangeLock };
    std::optional<x52718_data::ProgramData> heldProgram;
    std::optional<x52718_data::TuneScaleData> heldScale;
    std::optional<x52718_data::TuneOctData> heldOctave;
    BackgroundDeviceSearch backgroundSearch { [this] { return sendHeldValues(); } };
    LiveSendSink* liveSendSink = this;
    int retryIntervalMs = shippedRetryIntervalMs;
    static inline midi::MidiCommunicationView* view = nullptr;
};
} // namespace x52718_midi
