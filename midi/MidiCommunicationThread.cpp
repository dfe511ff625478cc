/*
 * Runs one process's execute on this thread, keeps its code in an atomic, then tells listeners on
 * the message thread through an asynchronous update.
 */
#include "midi/MidiCommunicationThread.h"

namespace midi
{
MidiCommunicationThread::MidiCommunicationThread(MidiCommunicationProcess& processToRun)
    : juce::Thread("MidiCommunicationThread"), process(processToRun)
{
}

MidiCommunicationThread::~MidiCommunicationThread()
{
    cancelPendingUpdate();
    stopThread(-1);
}

void MidiCommunicationThread::run()
{
    // Set before execute, so the process's cancel test can ask this thread whether to exit.
    process.setRunningThread(this);
    result.store(process.execute());
    triggerAsyncUpdate();
}

void MidiCommunicationThread::handleAsyncUpdate()
{
    callListeners([](MidiCommunicationThreadListener& listener) { listener.midiCommunicationThreadFinished(); });
}
} // namespace midi
