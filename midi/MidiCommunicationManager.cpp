/*
 * Owns the three live transmitters and routes each accepted live value through the sink, which is
 * itself unless a test replaced it. From the sink a value goes to the connection, which holds it
 * or passes it through Senders to the transmitters' queues. Each transmitter's outcome is reported
 * back to the connection, except while busy. execute stops and clears all live sending first, then
 * lets the view run the process on its own MidiCommunicationThread.
 */
#include "midi/MidiCommunicationManager.h"

#include "data/CQVWResource.h"
#include "midi/MidiCommunicationThread.h"
#include "midi/MidiDeviceManager.h"

namespace x52718_midi
{
MidiCommunicationManager::MidiCommunicationManager()
{
    // The senders' processes read texts on their own threads; the text store must exist first.
    CQVWResource::getInstance();

    // Registers the outcome handlers in the constructor, before any value can be queued.
    reportOutcomes<x52718_data::ProgramData>(programTransmitter);
    reportOutcomes<x52718_data::TuneScaleData>(tuneScaleTransmitter);
    reportOutcomes<x52718_data::TuneOctData>(tuneOctTransmitter);
}

template <typename Value, typename Transmitter>
void MidiCommunicationManager::reportOutcomes(Transmitter& transmitter)
{
    transmitter.setOutcomeHandler([this](const Value& value, bool answered, bool newest) {
        // While busy, outcomes are ignored, so a failed live send holds nothing for after the
        // modal exchange.
        if (busy)
            return;
        if (answered)
            connection.answered();
        else
            connection.unanswered(value, newest);
    });
}

MidiCommunicationManager::~MidiCommunicationManager()
{
    // stop() is called on every transmitter before the manager's members are destroyed.
    tuneOctTransmitter.stop();
    tuneScaleTransmitter.stop();
    programTransmitter.stop();
}

InstrumentConnection* MidiCommunicationManager::findConnection() noexcept
{
    // Does not create the singleton, so a worker thread gets nullptr before the manager exists.
    auto* manager = getInstanceWithoutCreating();
    return manager != nullptr ? &manager->connection : nullptr;
}

int MidiCommunicationManager::execute(midi::MidiCommunicationProcess& process)
{
    // Runs even when there is no view, so held and pending live values are dropped either way.
    stopTransmitters();
    // Without a view no exchange can be followed or dismissed: it does not start.
    if (view == nullptr)
        return 1;
    // The view receives ownership of the thread; only a true result from runExchange maps to 0.
    return view->runExchange(process, std::make_unique<midi::MidiCommunicationThread>(process)) ? 0 : 1;
}

void MidiCommunicationManager::transmitCurrentProgram(const x52718_data::ProgramData& program)
{
    // Values arriving while busy are dropped, not held.
    if (! busy)
        liveSendSink->queueCurrentProgram(program);
}

void MidiCommunicationManager::transmitCurrentTuneScale(const x52718_data::TuneScaleData& scale)
{
    if (! busy)
        liveSendSink->queueCurrentTuneScale(scale);
}

void MidiCommunicationManager::transmitCurrentTuneOct(const x52718_data::TuneOctData& octave)
{
    if (! busy)
        liveSendSink->queueCurrentTuneOct(octave);
}

void MidiCommunicationManager::stopTransmitters()
{
    connection.dropHeldValues();
    programTransmitter.stop();
    tuneScaleTransmitter.stop();
    tuneOctTransmitter.stop();
}

void MidiCommunicationManager::queueCurrentProgram(const x52718_data::ProgramData& program)
{
    // The connection holds the value as the newest of its kind and sends it only when the port can
    // be reached.
    connection.deliver(program);
}

void MidiCommunicationManager::queueCurrentTuneScale(const x52718_data::TuneScaleData& scale)
{
    connection.deliver(scale);
}

void MidiCommunicationManager::queueCurrentTuneOct(const x52718_data::TuneOctData& octave)
{
    connection.deliver(octave);
}

void MidiCommunicationManager::Senders::queueCurrentProgram(const x52718_data::ProgramData& program)
{
    // Senders skip the busy check and queue straight into the transmitter.
    manager.programTransmitter.queue(program);
}

void MidiCommunicationManager::Senders::queueCurrentTuneScale(const x52718_data::TuneScaleData& scale)
{
    manager.tuneScaleTransmitter.queue(scale);
}

void MidiCommunicationManager::Senders::queueCurrentTuneOct(const x52718_data::TuneOctData& octave)
{
    manager.tuneOctTransmitter.queue(octave);
}
} // namespace x52718_midi
