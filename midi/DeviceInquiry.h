#pragma once

#include "midi/MidiCommunicationTask.h"

#include <functional>

namespace x52718_midi
{
// The identity exchange that starts every process: makes sure the instrument answers, learns
// its global channel and its member code (8: the dark-artwork variant).
class DeviceInquiry : public MidiCommunicationTask
{
public:
    explicit DeviceInquiry(CQVWMidi& midi);

    // 0, 3 (no reply) or 4 (another maker, family or member).
    int inquire();

    int version[3] = { 0, 0, 0 };

    // What re-applies the colour scheme for the device member code; the main window installs
    // it. It is posted to the message thread after every identity reply from the right maker
    // and family, so no worker ever waits for the message thread.
    static void setColourSchemeUpdater(std::function<void()> updater);
};
} // namespace x52718_midi
