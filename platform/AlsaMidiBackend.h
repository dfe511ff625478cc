#pragma once

#include "platform/MidiBackend.h"

namespace platform
{
// The ALSA sequencer. Ports are "client - port" in the sequencer's client order. Where the
// sequencer cannot be opened (no /dev/snd/seq) it lists no ports and every open fails. A handle
// whose far port or client goes away is lost; the announcement of it is a setup change.
class AlsaMidiBackend : public MidiBackend
{
public:
    AlsaMidiBackend();
    ~AlsaMidiBackend() override;

    juce::StringArray getSourceNames() override;
    juce::StringArray getDestinationNames() override;
    std::unique_ptr<Input> openSource(int index, ChunkCallback callback) override;
    std::unique_ptr<Output> openDestination(int index) override;

private:
    struct Sequencer;
    std::shared_ptr<Sequencer> getSequencer();

    std::mutex mutex;
    std::shared_ptr<Sequencer> sequencer;
};
} // namespace platform
