/*
 * Keeps in-process ports as shared Source and Destination records in two lists, and each open
 * handle in openSources or openDestinations paired with the record it was opened on, all under one
 * mutex. Handles are matched to ports by record pointer, not by index, so removing a port still
 * finds that port's handles after the later ports have shifted up. deliver pushes chunks into the
 * receivers opened on a source; a destination's sender calls the port's receiver under callMutex.
 * Each handle drops its own entry through a closing callback given to it at creation, so the
 * backend must outlive every handle it opens.
 */
#include "platform/VirtualMidiBackend.h"

#include "platform/MidiChunkReceiver.h"
#include "platform/MidiChunkSender.h"

#include <algorithm>

namespace platform
{
// Shared by the list and by every sender opened on it, so it stays alive after removal for as long
// as a sender can still call it.
struct VirtualMidiBackend::Destination
{
    juce::String name;
    // Held while the receiver runs, so that replacing it waits for a call in progress.
    std::mutex callMutex;
    ChunkCallback receiver;
};

VirtualMidiBackend::VirtualMidiBackend() = default;
VirtualMidiBackend::~VirtualMidiBackend() = default;

// The setup change is announced only after the lock is released, so code it runs can call the
// methods here, which take the same non-recursive mutex. Example: with two sources listed, the new
// one gets index 2.
int VirtualMidiBackend::addSource(const juce::String& name)
{
    auto source = std::make_shared<Source>();
    source->name = name;
    int index = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        sources.push_back(source);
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

// An index out of range is ignored. Example: removing index 0 of [A, B] leaves B at index 0; B's
// handles are untouched, because they are matched by record.
void VirtualMidiBackend::removeSource(int index)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (index < 0 || index >= (int) sources.size())
            return;
        const auto source = sources[(size_t) index];
        sources.erase(sources.begin() + index);
        for (const auto& open : openSources)
            if (open.source == source)
                open.handle->markLost();
    }
    notifySetupChanged();
}

// The record is copied out before it is erased from the list, so it is still alive for clearing
// its receiver below.
void VirtualMidiBackend::removeDestination(int index)
{
    std::shared_ptr<Destination> destination;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (index < 0 || index >= (int) destinations.size())
            return;
        destination = destinations[(size_t) index];
        destinations.erase(destinations.begin() + index);
        for (const auto& open : openDestinations)
            if (open.destination == destination)
                open.handle->markLost();
    }
    {
        // What the handles still write goes nowhere.
        std::lock_guard<std::mutex> callLock(destination->callMutex);
        // Taking callMutex waits for a call already in progress; once this returns, the old
        // receiver is not called again.
        destination->receiver = {};
    }
    notifySetupChanged();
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

// The mutex is held through every push, so no handle can finish closing during a delivery, since
// its closing callback takes the same mutex.
void VirtualMidiBackend::deliver(int sourceIndex, const uint8_t* data, int size)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (sourceIndex < 0 || sourceIndex >= (int) sources.size())
        return;
    for (const auto& open : openSources)
        if (open.source == sources[(size_t) sourceIndex])
            open.handle->push(data, size);
}

int VirtualMidiBackend::getOpenSourceCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return (int) openSources.size();
}

int VirtualMidiBackend::getOpenDestinationCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return (int) openDestinations.size();
}

// Asks each open handle, destinations first, whether it is idle; one busy handle makes the answer
// false.
bool VirtualMidiBackend::isQuiet()
{
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& open : openDestinations)
        if (! open.handle->isIdle())
            return false;
    for (const auto& open : openSources)
        if (! open.handle->isIdle())
            return false;
    return true;
}

juce::StringArray VirtualMidiBackend::getSourceNames()
{
    std::lock_guard<std::mutex> lock(mutex);
    juce::StringArray names;
    for (const auto& source : sources)
        names.add(source->name);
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

// The lock is released while the receiver is built and taken again to list it. The port may be
// removed in that gap, which the check below catches.
std::unique_ptr<MidiBackend::Input> VirtualMidiBackend::openSource(int index, ChunkCallback callback)
{
    std::shared_ptr<Source> source;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (index < 0 || index >= (int) sources.size())
            return nullptr;
        source = sources[(size_t) index];
    }
    // The closing callback erases the entry whose handle pointer matches the one that is closing.
    auto handle = std::make_unique<MidiChunkReceiver>(std::move(callback), [this](MidiChunkReceiver* closing) {
        std::lock_guard<std::mutex> lock(mutex);
        openSources.erase(std::remove_if(openSources.begin(), openSources.end(),
                                         [closing](const OpenSource& open) { return open.handle == closing; }),
                          openSources.end());
    });
    std::lock_guard<std::mutex> lock(mutex);
    // Removed meanwhile: born lost.
    if (std::find(sources.begin(), sources.end(), source) == sources.end())
        handle->markLost();
    openSources.push_back({ handle.get(), std::move(source) });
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
    }

    // The closing callback is made before the sender exists, so it finds the sender's pointer
    // through this shared cell. The cell is filled under the lock, before the sender is listed.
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
            openDestinations.erase(std::remove_if(openDestinations.begin(), openDestinations.end(),
                                                  [listed](const OpenDestination& open) { return open.handle == *listed; }),
                                   openDestinations.end());
        });
    std::lock_guard<std::mutex> lock(mutex);
    if (std::find(destinations.begin(), destinations.end(), destination) == destinations.end())
        sender->markLost();
    *listed = sender.get();
    openDestinations.push_back({ sender.get(), std::move(destination) });
    return sender;
}
} // namespace platform
