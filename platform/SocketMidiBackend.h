#pragma once

#include "platform/MidiBackend.h"

namespace platform
{
// One source and one destination, both "Socket Bridge - MIDI", carrying raw MIDI bytes both ways
// over a Unix stream socket on which another program listens. The first open connects; every
// open handle shares that connection and each open source receives every chunk read from it.
// The connection is closed when the last handle closes. A lost connection ends the input and
// leaves every handle on it lost; the next open connects anew.
class SocketMidiBackend : public MidiBackend
{
public:
    explicit SocketMidiBackend(const juce::String& socketPath);
    ~SocketMidiBackend() override;

    static const char* const portName;

    juce::StringArray getSourceNames() override;
    juce::StringArray getDestinationNames() override;
    std::unique_ptr<Input> openSource(int index, ChunkCallback callback) override;
    std::unique_ptr<Output> openDestination(int index) override;

private:
    class Connection;
    class SourceHandle;
    class DestinationHandle;
    std::shared_ptr<Connection> connect();

    const juce::String path;
    std::mutex mutex;
    std::weak_ptr<Connection> connection;
};
} // namespace platform
