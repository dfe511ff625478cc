#pragma once

#include "midi/MidiCommunicationView.h"

namespace ui
{
// Shows a modal exchange in the progress dialog, in a window with no close button over the
// window it blocks.
class MidiCommunicationWindow : public midi::MidiCommunicationView
{
public:
    bool runExchange(midi::MidiCommunicationProcess& process, std::unique_ptr<midi::MidiCommunicationThread> thread) override;

    // The one view of the program, handed to the communication manager.
    static void install();
};
} // namespace ui
