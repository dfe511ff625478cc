#include "platform/VirtualMidiBackend.h"

#include "platform/MidiChunkReceiver.h"
#include "platform/MidiChunkSender.h"

#include <algorithm>

namespace platform
{
struct VirtualMidiBackend::Destination
{
    juce::String name;
    // Held while the receiver runs, so that replacing it waits for a call in progress.
    std::mutex callMutex;
    ChunkCallback receiver;
};

VirtualMidiBackend::VirtualMidiBackend() = default;
VirtualMidiBackend::~VirtualMidiBackend() = default;

int VirtualMidiBackend::addSource(const juce::String& name)
{
    int index = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        sources.push_back({ name, {} });
        index = (int) sources.size() - 1;
    }
    notifySetupChanged();
    return index;
}

int VirtualMidiBackend::addDestination(const juce::String& name, ChunkCallback receiver)
{
    auto destination = std::make_shared<Destination>();
    destination->name = name;
    destination->receiver = std::move(receiver);
    int index = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        destinations.push_back(destination);
        index = (int) destinations.size() - 1;
    }
    notifySetupChanged();
    return index;
}

void VirtualMidiBackend::setDestinationReceiver(int index, ChunkCallback receiver)
{
    std::shared_ptr<Destination> destination;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (index < 0 || index >= (int) destinations.size())
            return;
        destination = destinations[(size_t) index];
    }
    std::lock_guard<std::mutex> callLock(destination->callMutex);
    destination->receiver = std::move(receiver);
}

void VirtualMidiBackend::deliver(int sourceIndex, const uint8_t* data, int size)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (sourceIndex < 0 || sourceIndex >= (int) sources.size())
        return;
    for (auto* handle : sources[(size_t) sourceIndex].handles)
        handle->push(data, size);
}

int VirtualMidiBackend::getOpenSourceCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    size_t count = 0;
    for (const auto& source : sources)
        count += source.handles.size();
    return (int) count;
}

int VirtualMidiBackend::getOpenDestinationCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return openDestinations;
}

bool VirtualMidiBackend::isQuiet()
{
    std::lock_guard<std::mutex> lock(mutex);
    for (auto* sender : senders)
        if (! sender->isIdle())
            return false;
    for (const auto& source : sources)
        for (auto* handle : source.handles)
            if (! handle->isIdle())
                return false;
    return true;
}

juce::StringArray VirtualMidiBackend::getSourceNames()
{
    std::lock_guard<std::mutex> lock(mutex);
    juce::StringArray names;
    for (const auto& source : sources)
        names.add(source.name);
    return names;
}

juce::StringArray VirtualMidiBackend::getDestinationNames()
{
    std::lock_guard<std::mutex> lock(mutex);
    juce::StringArray names;
    for (const auto& destination : destinations)
        names.add(destination->name);
    return names;
}

std::unique_ptr<MidiBackend::Input> VirtualMidiBackend::openSource(int index, ChunkCallback callback)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (index < 0 || index >= (int) sources.size())
            return nullptr;
    }
    auto handle = std::make_unique<MidiChunkReceiver>(std::move(callback), [this, index](MidiChunkReceiver* closing) {
        std::lock_guard<std::mutex> lock(mutex);
        auto& handles = sources[(size_t) index].handles;
        handles.erase(std::remove(handles.begin(), handles.end(), closing), handles.end());
    });
    std::lock_guard<std::mutex> lock(mutex);
    sources[(size_t) index].handles.push_back(handle.get());
    return handle;
}

std::unique_ptr<MidiBackend::Output> VirtualMidiBackend::openDestination(int index)
{
    std::shared_ptr<Destination> destination;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (index < 0 || index >= (int) destinations.size())
            return nullptr;
        destination = destinations[(size_t) index];
        ++openDestinations;
    }

    auto listed = std::make_shared<MidiChunkSender*>(nullptr);
    auto sender = std::make_unique<MidiChunkSender>(
        [destination](const uint8_t* data, int size) {
            std::lock_guard<std::mutex> callLock(destination->callMutex);
            if (destination->receiver)
                destination->receiver(data, size);
            return true;
        },
        [this, listed] {
            // Counted as open, and listed, until its send thread has been joined.
            std::lock_guard<std::mutex> lock(mutex);
            --openDestinations;
            senders.erase(std::remove(senders.begin(), senders.end(), *listed), senders.end());
        });
    std::lock_guard<std::mutex> lock(mutex);
    *listed = sender.get();
    senders.push_back(sender.get());
    return sender;
}
} // namespace platform
