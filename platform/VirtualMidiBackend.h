#pragma once

#include "platform/MidiBackend.h"

namespace platform
{
class MidiChunkReceiver;
class MidiChunkSender;

// In-process ports. Something playing a device adds a source it feeds with deliver() and a
// destination whose receiver gets every message sent to it (on the sender's send thread); it
// removes them again as a device that is switched off or unplugged goes.
class VirtualMidiBackend : public MidiBackend
{
public:
    VirtualMidiBackend();
    ~VirtualMidiBackend() override;

    // Both return the new port's index and announce a setup change.
    int addSource(const juce::String& name);
    int addDestination(const juce::String& name, ChunkCallback receiver = {});

    // Take the port off the list (the ports after it move up one place) and announce a setup
    // change. Its open handles are lost: nothing reaches them, or the receiver through them,
    // any more.
    void removeSource(int index);
    void removeDestination(int index);

    // Replaces the receiver of a destination; waits until a call to the old one has ended, so
    // the old receiver may be destroyed afterwards.
    void setDestinationReceiver(int index, ChunkCallback receiver);

    // Hands one chunk to every open handle of the source.
    void deliver(int sourceIndex, const uint8_t* data, int size);

    // Handles currently open, over all ports.
    int getOpenSourceCount() const;
    int getOpenDestinationCount() const;

    // True when every message sent to a destination has reached its receiver and every chunk
    // delivered from a source has been through the open handles' callbacks.
    bool isQuiet();

    juce::StringArray getSourceNames() override;
    juce::StringArray getDestinationNames() override;
    std::unique_ptr<Input> openSource(int index, ChunkCallback callback) override;
    std::unique_ptr<Output> openDestination(int index) override;

private:
    struct Source
    {
        juce::String name;
    };
    struct Destination;
    struct OpenSource
    {
        MidiChunkReceiver* handle;
        std::shared_ptr<Source> source;
    };
    struct OpenDestination
    {
        MidiChunkSender* handle;
        std::shared_ptr<Destination> destination;
    };

    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Source>> sources;
    std::vector<std::shared_ptr<Destination>> destinations;
    std::vector<OpenSource> openSources;
    std::vector<OpenDestination> openDestinations;
};
} // namespace platform
