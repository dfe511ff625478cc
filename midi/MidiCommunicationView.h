#pragma once

#include "midi/MidiCommunicationProcess.h"
#include "midi/MidiCommunicationThread.h"

#include <memory>

namespace midi
{
// What the user sees of a modal exchange while it runs. The exchanges need no window: the
// window layer fills this in (ui/dialogs/MidiCommunicationWindow) and the program hands it to
// the communication manager at start.
class MidiCommunicationView
{
public:
    virtual ~MidiCommunicationView() = default;

    // Starts the thread that runs the process, follows the process until it has ended and the
    // user has dismissed a failure, and holds the modal-dialog state meanwhile (message thread).
    // True only when the process succeeded and was accepted.
    virtual bool runExchange(MidiCommunicationProcess& process, std::unique_ptr<MidiCommunicationThread> thread) = 0;
};
} // namespace midi
