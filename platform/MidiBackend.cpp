/*
 * Keeps the one process-wide backend, made on first use from SVTN_MIDI_BACKEND or replaced through
 * setCurrent. Also keeps each backend's list of setup listeners, which notifySetupChanged calls in
 * the order they were added.
 */
#include "platform/MidiBackend.h"

#include "platform/AlsaMidiBackend.h"
#include "platform/EnvironmentValue.h"
#include "platform/SocketMidiBackend.h"
#include "platform/VirtualMidiBackend.h"

#include <algorithm>

namespace platform
{
namespace
{
std::mutex currentBackendMutex;
std::shared_ptr<MidiBackend> currentBackend;
} // namespace

void MidiBackend::addSetupListener(SetupListener* listener)
{
    std::lock_guard<std::mutex> lock(setupListenerMutex);
    setupListeners.push_back(listener);
}

void MidiBackend::removeSetupListener(SetupListener* listener)
{
    std::lock_guard<std::mutex> lock(setupListenerMutex);
    // Only the first match is erased, so a listener added twice stays registered once.
    auto it = std::find(setupListeners.begin(), setupListeners.end(), listener);
    if (it != setupListeners.end())
        setupListeners.erase(it);
}

void MidiBackend::notifySetupChanged()
{
    // Held for the whole delivery so that a listener removed meanwhile is never called later.
    std::lock_guard<std::mutex> lock(setupListenerMutex);
    for (auto* listener : setupListeners)
        listener->midiSetupChanged();
}

std::shared_ptr<MidiBackend> MidiBackend::create(const juce::String& choice)
{
    if (choice == "virtual")
        return std::make_shared<VirtualMidiBackend>();
    // socket:/tmp/x.sock gives the path /tmp/x.sock. Anything unrecognised, "alsa" included, falls
    // through to ALSA.
    if (choice.startsWith("socket:"))
        return std::make_shared<SocketMidiBackend>(choice.fromFirstOccurrenceOf(":", false, false));
    return std::make_shared<AlsaMidiBackend>();
}

juce::String MidiBackend::checkChoice(const juce::String& choice)
{
    if (choice.isEmpty() || choice == "alsa" || choice == "virtual")
        return {};
    if (choice.startsWith("socket:"))
        return choice.length() > 7 ? juce::String() : juce::String("\"socket:\" needs the socket's path, as in socket:/tmp/sorvatone.sock");
    return "unknown value \"" + choice + "\"; use alsa, virtual or socket:PATH";
}

std::shared_ptr<MidiBackend> MidiBackend::getCurrent()
{
    std::lock_guard<std::mutex> lock(currentBackendMutex);
    // The backend is made under the lock, so callers racing on first use share one backend.
    if (currentBackend == nullptr)
    {
        // The start refuses a value that is not UTF-8 before this is reached.
        currentBackend = create(EnvironmentValue("SVTN_MIDI_BACKEND").textOrEmpty());
    }
    return currentBackend;
}

void MidiBackend::setCurrent(std::shared_ptr<MidiBackend> backend)
{
    std::lock_guard<std::mutex> lock(currentBackendMutex);
    // Holders of the old backend keep it alive through their own shared pointers.
    currentBackend = std::move(backend);
}
} // namespace platform
