#pragma once

#include "base/Singleton.h"
#include "data/ProgramData.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "midi/AsyncCurrentProgramTransmitter.h"
#include "midi/AsyncCurrentTuneOctTransmitter.h"
#include "midi/AsyncCurrentTuneScaleTransmitter.h"
#include "midi/InstrumentConnection.h"
#include "midi/LiveSendSink.h"
#include "midi/MidiCommunicationProcess.h"
#include "midi/MidiCommunicationView.h"

#include <juce_events/juce_events.h>

#include <mutex>

namespace x52718_midi
{
// The one place through which the application talks to the instrument: it owns the three
// live senders of the current program, tuning scale and tuning octave, and keeps them apart
// from the modal exchanges (while `busy` is set live values are dropped). The session's
// instrument, and the live values held for it, are its connection's (InstrumentConnection): every
// accepted live value goes there, and the senders' outcomes as well.
class MidiCommunicationManager : public Singleton<MidiCommunicationManager>,
                                 public juce::DeletedAtShutdown,
                                 private LiveSendSink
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
    InstrumentConnection& getConnection() noexcept { return connection; }
    // The session's connection, for the exchanges' identity step on their own threads; none
    // before the manager exists.
    static InstrumentConnection* findConnection() noexcept;

private:
    void queueCurrentProgram(const x52718_data::ProgramData& program) override;
    void queueCurrentTuneScale(const x52718_data::TuneScaleData& scale) override;
    void queueCurrentTuneOct(const x52718_data::TuneOctData& octave) override;

    // Where the connection sends the values that go now: the three senders.
    class Senders final : public LiveSendSink
    {
    public:
        explicit Senders(MidiCommunicationManager& managerToUse)
            : manager(managerToUse) {}
        void queueCurrentProgram(const x52718_data::ProgramData& program) override;
        void queueCurrentTuneScale(const x52718_data::TuneScaleData& scale) override;
        void queueCurrentTuneOct(const x52718_data::TuneOctData& octave) override;

    private:
        MidiCommunicationManager& manager;
    };

    template <typename Value, typename Transmitter>
    void reportOutcomes(Transmitter& transmitter);

    // Declared before the senders, which hold it: one live exchange with the instrument at a
    // time.
    std::mutex liveExchangeLock;
    AsyncCurrentProgramTransmitter programTransmitter { liveExchangeLock };
    AsyncCurrentTuneScaleTransmitter tuneScaleTransmitter { liveExchangeLock };
    AsyncCurrentTuneOctTransmitter tuneOctTransmitter { liveExchangeLock };
    Senders senders { *this };
    InstrumentConnection connection { senders, [this] { return busy; } };
    LiveSendSink* liveSendSink = this;
    static inline midi::MidiCommunicationView* view = nullptr;
};
} // namespace x52718_midi
