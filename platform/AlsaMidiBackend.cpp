/*
 * Implements the MIDI backend on one ALSA sequencer client that every handle shares, opened on
 * first use. Listing and opening both go through listPorts, which enumerates the exportable ports
 * of other clients whose names decode as UTF-8. Opening an input or output creates a private port
 * of our own, connected to the chosen far port. The reader thread decodes incoming events under
 * the sequencer's mutex and pushes the bytes into the matching receiver. It passes announcements
 * to AlsaPortWatch, which marks handles lost and reports setup changes. Each handle's close
 * function holds a shared pointer to the sequencer, so the sequencer lives as long as its last
 * handle.
 */
#include "platform/AlsaMidiBackend.h"

#include "base/Utf8Text.h"

#include "platform/AlsaPortWatch.h"
#include "platform/MidiChunkReceiver.h"
#include "platform/MidiChunkSender.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <cstring>
#include <map>
#include <poll.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace platform
{
namespace
{
// A far port as listPorts found it: its client and port numbers and the "client - port" name shown
// in lists.
struct PortAddress
{
    int client = 0;
    int port = 0;
    juce::String name;
};

// A far source must be readable and subscribable; a far destination must be writable and
// subscribable. Our own ports take the opposite set: an output port uses sourceCaps and an input
// port uses destinationCaps.
constexpr unsigned sourceCaps = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
constexpr unsigned destinationCaps = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
} // namespace

// One sequencer client shared by every handle. All sequencer calls are made under its mutex;
// a reader thread polls for incoming events and hands each decoded event to the handle of the
// port it arrived on, and learns from the announcements which handles' far ports went.
struct AlsaMidiBackend::Sequencer
{
    // Takes the opened handle, which the destructor closes. Non-blocking mode lets the reader
    // drain events until none is left, without waiting. If the announce port cannot be created it
    // stays negative, no event matches it, and no handle is ever marked lost. The reader starts
    // last, after every member it uses is set.
    Sequencer(snd_seq_t* handleToUse, std::function<void()> setupChangedToUse)
        : seq(handleToUse), setupChanged(std::move(setupChangedToUse))
    {
        snd_seq_set_client_name(seq, "sorvatone Patch Archive");
        snd_seq_nonblock(seq, 1);
        ownClient = snd_seq_client_id(seq);
        announcePort = snd_seq_create_simple_port(seq, "Announce",
                                                  SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_NO_EXPORT,
                                                  SND_SEQ_PORT_TYPE_APPLICATION);
        if (announcePort >= 0)
            snd_seq_connect_from(seq, announcePort, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE);
        reader = std::thread([this] { run(); });
    }

    // The reader sees stopping within one poll timeout of 50 ms. The client is closed only after
    // the thread that reads from it has joined.
    ~Sequencer()
    {
        stopping = true;
        reader.join();
        snd_seq_close(seq);
    }

    // Walks the clients from -1 (before the first) in the sequencer's order, skipping our own
    // client and the system client. The indices of this list are what openSource and
    // openDestination take. Both list again when opening, so a port added or removed in between
    // shifts the indices.
    std::vector<PortAddress> listPorts(unsigned caps)
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<PortAddress> ports;
        snd_seq_client_info_t* clientInfo = nullptr;
        snd_seq_port_info_t* portInfo = nullptr;
        snd_seq_client_info_malloc(&clientInfo);
        snd_seq_port_info_malloc(&portInfo);
        snd_seq_client_info_set_client(clientInfo, -1);
        while (snd_seq_query_next_client(seq, clientInfo) >= 0)
        {
            const int client = snd_seq_client_info_get_client(clientInfo);
            if (client == ownClient || client == SND_SEQ_CLIENT_SYSTEM)
                continue;
            snd_seq_port_info_set_client(portInfo, client);
            snd_seq_port_info_set_port(portInfo, -1);
            while (snd_seq_query_next_port(seq, portInfo) >= 0)
            {
                const unsigned portCaps = snd_seq_port_info_get_capability(portInfo);
                // Names are set by other programs; a port whose name is not UTF-8 is not offered.
                const char* clientName = snd_seq_client_info_get_name(clientInfo);
                const char* portName = snd_seq_port_info_get_name(portInfo);
                juce::String clientText, portText;
                if ((portCaps & caps) != caps || (portCaps & SND_SEQ_PORT_CAP_NO_EXPORT) != 0
                    || ! data::utf8::decode(clientName, std::strlen(clientName), clientText)
                    || ! data::utf8::decode(portName, std::strlen(portName), portText))
                    continue;
                ports.push_back({ client, snd_seq_port_info_get_port(portInfo), clientText + " - " + portText });
            }
        }
        snd_seq_port_info_free(portInfo);
        snd_seq_client_info_free(clientInfo);
        return ports;
    }

    // Returns our port for the handle, or -1.
    int openInput(const PortAddress& address, MidiChunkReceiver* handle)
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Our port is itself no-export, so listPorts leaves it out, in this instance or another.
        const int port = snd_seq_create_simple_port(seq, "Input", destinationCaps | SND_SEQ_PORT_CAP_NO_EXPORT,
                                                    SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
        if (port < 0)
            return -1;
        if (snd_seq_connect_from(seq, port, address.client, address.port) < 0)
        {
            snd_seq_delete_simple_port(seq, port);
            return -1;
        }
        // Each input has its own decoder, so partial messages from one port never mix with
        // another's. With no_status on, every decoded message carries its status byte.
        snd_midi_event_t* decoder = nullptr;
        snd_midi_event_new(256, &decoder);
        snd_midi_event_no_status(decoder, 1);
        // Registered under the same lock as the connection. Events that arrive meanwhile wait for
        // the reader until the entry exists.
        inputs[port] = { handle, decoder };
        watch.add(port, address.client, address.port, [handle] { handle->markLost(); });
        return port;
    }

    // An unknown port is ignored, so a second close does nothing. The decoder is freed and the
    // entry erased under the mutex, so the reader never decodes with a freed decoder.
    void closeInput(int port)
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = inputs.find(port);
        if (it == inputs.end())
            return;
        snd_midi_event_free(it->second.decoder);
        inputs.erase(it);
        watch.remove(port);
        snd_seq_delete_simple_port(seq, port);
    }

    // Unlike an input, the output is only watched later, in watchOutput, once its sender handle
    // exists.
    int openOutput(const PortAddress& address)
    {
        std::lock_guard<std::mutex> lock(mutex);
        const int port = snd_seq_create_simple_port(seq, "Output", sourceCaps | SND_SEQ_PORT_CAP_NO_EXPORT,
                                                    SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
        if (port < 0)
            return -1;
        if (snd_seq_connect_to(seq, port, address.client, address.port) < 0)
        {
            snd_seq_delete_simple_port(seq, port);
            return -1;
        }
        return port;
    }

    // The handle sending through our port to the far one, marked lost when that goes.
    void watchOutput(int port, const PortAddress& address, MidiChunkSender* handle)
    {
        std::lock_guard<std::mutex> lock(mutex);
        watch.add(port, address.client, address.port, [handle] { handle->markLost(); });
    }

    void closeOutput(int port)
    {
        std::lock_guard<std::mutex> lock(mutex);
        watch.remove(port);
        snd_seq_delete_simple_port(seq, port);
    }

    // A message starting with 0xF0 goes out whole as one SysEx event that points at the caller's
    // bytes. Anything else goes through the encoder, which may take several bytes before it yields
    // an event, giving NONE until then. If an encode consumes nothing, the write fails at once. A
    // failed output is remembered, but the remaining events are still sent.
    bool write(int port, snd_midi_event_t* encoder, const uint8_t* data, int size)
    {
        std::lock_guard<std::mutex> lock(mutex);
        snd_seq_event_t event;
        if (data[0] == 0xF0)
        {
            snd_seq_ev_clear(&event);
            // ALSA's macro clears the length bits with an int mask on an unsigned char field.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-conversion"
            snd_seq_ev_set_sysex(&event, (unsigned) size, const_cast<uint8_t*>(data));
#pragma GCC diagnostic pop
            return output(port, event);
        }
        // Clears any state left by an earlier write, so each write starts from a status byte.
        snd_midi_event_reset_encode(encoder);
        bool ok = true;
        while (size > 0)
        {
            snd_seq_ev_clear(&event);
            const long used = snd_midi_event_encode(encoder, data, size, &event);
            if (used <= 0)
                return false;
            data += used;
            size -= (int) used;
            if (event.type != SND_SEQ_EVENT_NONE)
                ok = output(port, event) && ok;
        }
        return ok;
    }

private:
    struct OpenInput
    {
        MidiChunkReceiver* handle = nullptr;
        snd_midi_event_t* decoder = nullptr;
    };

    // Sent to every subscriber of our port, which is the one far port it was connected to. It goes
    // out at once, with no queue or scheduling.
    bool output(int port, snd_seq_event_t& event)
    {
        snd_seq_ev_set_source(&event, port);
        snd_seq_ev_set_subs(&event);
        snd_seq_ev_set_direct(&event);
        return snd_seq_event_output_direct(seq, &event) >= 0;
    }

    // The descriptors are fetched once, under the mutex. setupChanged is called only after the
    // mutex is released, so its callback can call into the sequencer again.
    void run()
    {
        pthread_setname_np(pthread_self(), "MidiAlsaRead");
        std::vector<uint8_t> bytes(65536);
        std::vector<pollfd> descriptors((size_t) snd_seq_poll_descriptors_count(seq, POLLIN));
        {
            std::lock_guard<std::mutex> lock(mutex);
            snd_seq_poll_descriptors(seq, descriptors.data(), (unsigned) descriptors.size(), POLLIN);
        }
        while (! stopping)
        {
            // A timeout or an error just loops back to check stopping.
            if (::poll(descriptors.data(), descriptors.size(), 50) <= 0)
                continue;
            bool changed = false;
            {
                std::lock_guard<std::mutex> lock(mutex);
                snd_seq_event_t* event = nullptr;
                while (snd_seq_event_input(seq, &event) >= 0 && event != nullptr)
                {
                    if (event->dest.port == announcePort)
                    {
                        changed = watch.announce(*event) || changed;
                        continue;
                    }
                    auto it = inputs.find(event->dest.port);
                    if (it == inputs.end())
                        continue;
                    // A result of zero or less (an incomplete or undecodable event) pushes
                    // nothing.
                    const long size = snd_midi_event_decode(it->second.decoder, bytes.data(), (long) bytes.size(), event);
                    if (size > 0)
                        it->second.handle->push(bytes.data(), (int) size);
                }
            }
            if (changed)
                setupChanged();
        }
    }

    snd_seq_t* const seq;
    const std::function<void()> setupChanged;
    std::mutex mutex;
    int ownClient = -1;
    int announcePort = -1;
    // Keyed by our own port number, which is also the dest.port of each event arriving through it.
    std::map<int, OpenInput> inputs;
    AlsaPortWatch watch;
    std::atomic<bool> stopping { false };
    std::thread reader;
};

AlsaMidiBackend::AlsaMidiBackend() = default;

AlsaMidiBackend::~AlsaMidiBackend() = default;

std::shared_ptr<AlsaMidiBackend::Sequencer> AlsaMidiBackend::getSequencer()
{
    // Tried again on every use while it has not opened, so a sequencer that appears later is
    // found. Without the device file the open is not even tried: the library would complain on
    // standard error each time.
    std::lock_guard<std::mutex> lock(mutex);
    if (sequencer == nullptr && ::access("/dev/snd/seq", F_OK) == 0)
    {
        snd_seq_t* seq = nullptr;
        if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, 0) >= 0)
            sequencer = std::make_shared<Sequencer>(seq, [this] { notifySetupChanged(); });
    }
    return sequencer;
}

juce::StringArray AlsaMidiBackend::getSourceNames()
{
    juce::StringArray names;
    if (auto seq = getSequencer())
        for (const auto& port : seq->listPorts(sourceCaps))
            names.add(port.name);
    return names;
}

juce::StringArray AlsaMidiBackend::getDestinationNames()
{
    juce::StringArray names;
    if (auto seq = getSequencer())
        for (const auto& port : seq->listPorts(destinationCaps))
            names.add(port.name);
    return names;
}

std::unique_ptr<MidiBackend::Input> AlsaMidiBackend::openSource(int index, ChunkCallback callback)
{
    auto seq = getSequencer();
    if (seq == nullptr)
        return nullptr;
    const auto ports = seq->listPorts(sourceCaps);
    if (index < 0 || index >= (int) ports.size())
        return nullptr;

    // The detach function keeps the sequencer alive as long as the handle.
    auto port = std::make_shared<int>(-1);
    // The port number is only known after the handle exists, because openInput needs the handle.
    // The shared int lets the detach function see that number. If openInput fails, it stays -1,
    // and the handle destroyed on return closes nothing.
    auto input = std::make_unique<MidiChunkReceiver>(std::move(callback), [seq, port](MidiChunkReceiver*) {
        if (*port >= 0)
            seq->closeInput(*port);
    });
    *port = seq->openInput(ports[(size_t) index], input.get());
    if (*port < 0)
        return nullptr;
    return input;
}

std::unique_ptr<MidiBackend::Output> AlsaMidiBackend::openDestination(int index)
{
    auto seq = getSequencer();
    if (seq == nullptr)
        return nullptr;
    const auto ports = seq->listPorts(destinationCaps);
    if (index < 0 || index >= (int) ports.size())
        return nullptr;
    const int port = seq->openOutput(ports[(size_t) index]);
    if (port < 0)
        return nullptr;

    snd_midi_event_t* rawEncoder = nullptr;
    // If no encoder can be made, the output port just created is closed so it does not linger.
    if (snd_midi_event_new(256, &rawEncoder) < 0)
    {
        seq->closeOutput(port);
        return nullptr;
    }
    // Shared by every copy of the send function and freed with the last one.
    std::shared_ptr<snd_midi_event_t> encoder(rawEncoder, snd_midi_event_free);
    auto output = std::make_unique<MidiChunkSender>(
        [seq, port, encoder](const uint8_t* data, int size) { return seq->write(port, encoder.get(), data, size); },
        [seq, port] { seq->closeOutput(port); });
    // Watching starts only now, when the handle that will be marked lost exists.
    seq->watchOutput(port, ports[(size_t) index], output.get());
    return output;
}
} // namespace platform
