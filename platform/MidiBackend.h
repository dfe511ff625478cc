#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform
{
// The system's MIDI services: ordered lists of sources and destinations, sources opened with a
// callback that receives raw byte chunks, destinations opened for sending, and a notice when
// the set of ports changes. The port layer, the device search and the preferences dialog all
// go through the one current backend, so their port indices agree.
class MidiBackend
{
public:
    // Called with each chunk in arrival order, on the handle's one receive thread. A chunk may
    // hold several messages or end inside a system-exclusive message.
    using ChunkCallback = std::function<void(const uint8_t* data, int size)>;

    // An open source. Destroying it closes it: once the destructor has returned, no chunk is
    // delivered any more.
    class Input
    {
    public:
        virtual ~Input() = default;
        // True once the connection to the port has gone (the port went away, or the link to the
        // program or device behind it broke): nothing arrives any more. A lost handle never
        // comes back; it is closed and the port opened anew, when it is there again.
        virtual bool isLost() const = 0;
    };

    // An open destination. Messages go out in the order they are handed over.
    class Output
    {
    public:
        virtual ~Output() = default;
        // As for an input: once true, nothing sent reaches the port any more.
        virtual bool isLost() const = 0;
        // Queues a short message; returns at once.
        virtual void sendShort(const uint8_t* data, int size) = 0;
        // Queues a system-exclusive message; completion runs on another thread once the bytes
        // have been written. It is not called when the output is closed first.
        virtual void sendSysEx(const uint8_t* data, int size, std::function<void()> completion) = 0;
    };

    class SetupListener
    {
    public:
        virtual ~SetupListener() = default;
        virtual void midiSetupChanged() = 0;
    };

    virtual ~MidiBackend() = default;

    // Display names, "device - endpoint", in system order.
    virtual juce::StringArray getSourceNames() = 0;
    virtual juce::StringArray getDestinationNames() = 0;

    // nullptr when the index names no port or the port cannot be opened.
    virtual std::unique_ptr<Input> openSource(int index, ChunkCallback callback) = 0;
    virtual std::unique_ptr<Output> openDestination(int index) = 0;

    void addSetupListener(SetupListener* listener);
    void removeSetupListener(SetupListener* listener);

    // "alsa", "virtual" or "socket:PATH"; anything else (or empty) gives the ALSA backend.
    static std::shared_ptr<MidiBackend> create(const juce::String& choice);

    // Empty when create understands the choice (empty means the default); else what is wrong
    // with it, for a start that must not silently use another backend than the one asked for.
    static juce::String checkChoice(const juce::String& choice);

    // The backend of this process: chosen by SVTN_MIDI_BACKEND on first use unless set.
    static std::shared_ptr<MidiBackend> getCurrent();
    static void setCurrent(std::shared_ptr<MidiBackend> backend);

protected:
    // Safe from any thread; never call it while holding a lock that a listener may take.
    void notifySetupChanged();

private:
    std::mutex setupListenerMutex;
    std::vector<SetupListener*> setupListeners;
};
} // namespace platform
