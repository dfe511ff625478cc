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

    // 0, 3 (no reply) or 4 (only other devices answered: another maker, family or member). The
    // first sorvatone's reply is taken at once; with a preferred channel (0 to 15), the first on
    // that channel, and one on another channel only when none on it has answered in the whole
    // wait. A different reply on the same channel is the answer ledger's to find (AnswerLedger).
    int inquire(int preferredChannel = -1);

    int version[3] = { 0, 0, 0 };

    // What one identity reply says.
    struct Identity
    {
        bool answered = false;
        bool ofTheFamily = false; // the maker's and the family's
        int memberCode = -1;
        int channel = 0;
        int version[3] = { 0, 0, 0 };

        bool isSorvatone() const;
    };
    // Reads an identity reply; not answered for any other record.
    static Identity identityOf(const AnalyzedInformation& reply, int familyCode);

    // What re-applies the colour scheme for the device member code; the main window installs
    // it. It is posted to the message thread once the exchange has taken a sorvatone's identity
    // reply, and after each reply of another member of the maker's family that it passes over,
    // so no worker ever waits for the message thread.
    static void setColourSchemeUpdater(std::function<void()> updater);

private:
    // The next identity reply within timeoutMs; not answered when none came.
    Identity nextIdentity(int timeoutMs);
};
} // namespace x52718_midi
