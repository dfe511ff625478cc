#include "midi/MidiCommunicationManager.h"

#include "data/CQVWResource.h"
#include "midi/MidiCommunicationThread.h"

namespace x52718_midi
{
MidiCommunicationManager::MidiCommunicationManager()
{
    // The senders' processes read texts on their own threads; the text store must exist first.
    CQVWResource::getInstance();
}

MidiCommunicationManager::~MidiCommunicationManager()
{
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
    programTransmitter.stop();
    tuneScaleTransmitter.stop();
    tuneOctTransmitter.stop();
}

void MidiCommunicationManager::queueCurrentProgram(const x52718_data::ProgramData& program)
{
    programTransmitter.queue(program);
}

void MidiCommunicationManager::queueCurrentTuneScale(const x52718_data::TuneScaleData& scale)
{
    tuneScaleTransmitter.queue(scale);
}

void MidiCommunicationManager::queueCurrentTuneOct(const x52718_data::TuneOctData& octave)
{
    tuneOctTransmitter.queue(octave);
}
} // namespace x52718_midi
