#pragma once

#include "base/ListenerHolder.h"
#include "midi/MidiCommunicationProcess.h"
#include "midi/MidiCommunicationThreadListener.h"

#include <juce_events/juce_events.h>

#include <atomic>

namespace midi
{
// Runs one process once; its listeners hear of the end on the message thread.
class MidiCommunicationThread : public juce::Thread,
                                public ListenerHolder<MidiCommunicationThreadListener>,
                                public juce::AsyncUpdater
{
public:
    explicit MidiCommunicationThread(MidiCommunicationProcess& process);
    ~MidiCommunicationThread() override;

    using ListenerHolder<MidiCommunicationThreadListener>::addListener;
    using ListenerHolder<MidiCommunicationThreadListener>::removeListener;

    void run() override;
    void handleAsyncUpdate() override;

    // The process's code; 0 until it has returned.
    int getResult() const noexcept { return result.load(); }

private:
    MidiCommunicationProcess& process;
    std::atomic<int> result { 0 };
};
} // namespace midi
