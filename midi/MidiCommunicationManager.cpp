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

    resendWhenLost(programTransmitter, heldProgram);
    resendWhenLost(tuneScaleTransmitter, heldScale);
    resendWhenLost(tuneOctTransmitter, heldOctave);
}

template <typename Value, typename Transmitter>
void MidiCommunicationManager::resendWhenLost(Transmitter& transmitter, std::optional<Value>& held)
{
    // A send that found the port gone goes again, unless a newer value of its kind is held.
    transmitter.setLostSendHandler([this, &held](const Value& value) {
        if (! busy && ! held)
            deliver(value, held);
    });
}

MidiCommunicationManager::~MidiCommunicationManager()
{
    stopTimer();
    tuneOctTransmitter.stop();
    tuneScaleTransmitter.stop();
    programTransmitter.stop();
}

int MidiCommunicationManager::execute(midi::MidiCommunicationProcess& process)
{
    stopTransmitters();
    // Without a view no exchange can be followed or dismissed: it does not start.
    if (view == nullptr)
        return 1;
    return view->runExchange(process, std::make_unique<midi::MidiCommunicationThread>(process)) ? 0 : 1;
}

void MidiCommunicationManager::transmitCurrentProgram(const x52718_data::ProgramData& program)
{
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
    dropHeldValues();
    programTransmitter.stop();
    tuneScaleTransmitter.stop();
    tuneOctTransmitter.stop();
}

void MidiCommunicationManager::queueCurrentProgram(const x52718_data::ProgramData& program)
{
    deliver(program, heldProgram);
}

void MidiCommunicationManager::queueCurrentTuneScale(const x52718_data::TuneScaleData& scale)
{
    deliver(scale, heldScale);
}

void MidiCommunicationManager::queueCurrentTuneOct(const x52718_data::TuneOctData& octave)
{
    deliver(octave, heldOctave);
}

bool MidiCommunicationManager::instrumentReachable()
{
    // Opening never searches: a lost port is opened anew by its name, or the ports the last
    // search found (or those named in the preferences) are opened.
    return midi::MidiDeviceManager::getInstance()->openChosenPorts();
}

template <typename Value>
void MidiCommunicationManager::deliver(const Value& value, std::optional<Value>& held)
{
    // The instrument that is reached now gets what it missed of the other kinds as well, or the
    // editor would show a tuning it never heard.
    held = value;
    if (sendHeldValues())
        return;
    // Ports named in the preferences are used as they always were: nothing is looked for.
    if (midi::MidiDeviceManager::getInstance()->isAutoScan())
        backgroundSearch.request();
    if (! isTimerRunning())
        startTimer(retryIntervalMs);
}

bool MidiCommunicationManager::sendHeldValues()
{
    // A modal exchange has the instrument now; what was auditioned before it is not sent after.
    if (busy)
    {
        dropHeldValues();
        return true;
    }
    if (! hasHeldValues())
        return true;
    if (! instrumentReachable())
        return false;
    if (heldProgram)
        programTransmitter.queue(*heldProgram);
    if (heldScale)
        tuneScaleTransmitter.queue(*heldScale);
    if (heldOctave)
        tuneOctTransmitter.queue(*heldOctave);
    dropHeldValues();
    return true;
}

void MidiCommunicationManager::dropHeldValues()
{
    heldProgram.reset();
    heldScale.reset();
    heldOctave.reset();
    backgroundSearch.cancel();
    stopTimer();
}

void MidiCommunicationManager::timerCallback()
{
    if (sendHeldValues())
        stopTimer();
}
} // namespace x52718_midi
