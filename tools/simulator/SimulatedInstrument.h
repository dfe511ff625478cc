#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform
{
class VirtualMidiBackend;
}

namespace svtn_test
{
// A stand-in for the instrument on the far side of a MIDI cable. It parses the bytes it is
// given (in chunks of any size), logs every complete message, keeps the instrument's memory
// and answers every request of the protocol with the instrument's replies: the identity reply,
// the device-search reply, program, global, scale and octave dumps, acknowledgements and
// negative acknowledgements. Its replies go out on a thread of its own, through the output
// function, optionally delayed, split, interleaved, paced or broken by the knobs below.
//
// Written from the wire format alone, so that it checks the application's message code
// independently: it shares no code with it.
class SimulatedInstrument
{
public:
    using Bytes = std::vector<uint8_t>;
    // Receives each outgoing chunk; called on the instrument's reply thread.
    using Output = std::function<void(const uint8_t* data, size_t size)>;

    static constexpr int numPrograms = 200;
    static constexpr int programSize = 448;
    static constexpr int globalSize = 96;
    static constexpr int numScales = 6;
    static constexpr int scaleSize = 384;
    static constexpr int numOctaves = 6;
    static constexpr int octaveSize = 36;
    static constexpr int defaultFamilyCode = 2654;
    // Slot byte of a tuning dump that addresses the edit buffer.
    static constexpr int editBufferSlot = 0x7F;

    // What a received message asks for.
    enum class Request
    {
        any,                 // matches every request in a fault rule
        none,                // not a request the instrument answers
        identity,            // F0 7E dd 06 01 F7
        deviceSearch,        // F0 7D 50 00 dd F7
        globalDump,          // function 0E
        programDump,         // function 1C
        scaleDump,           // function 14
        octaveDump,          // function 15
        currentProgramDump,  // function 10
        programWrite,        // function 4C
        currentProgramWrite, // function 40
        scaleWrite,          // function 44 (slot 0-5 or the edit buffer)
        octaveWrite,         // function 45 (slot 0-5 or the edit buffer)
        globalWrite          // function 51
    };

    enum class Action
    {
        silence,  // no reply
        nak,      // a negative acknowledgement in place of the reply
        truncate, // the reply cut to `value` bytes, its last byte F7 (value <= 0: one byte short)
        delay,    // the reply leaves `value` ms later than usual
        stale,    // a dump of number/slot `value` goes out before the reply (program, scale and
                  // octave dump requests only)
        twice     // the reply goes out twice, the copy right behind it, as a merger that doubles
                  // a message sends it
    };

    // A fault rule: applies to the matching requests, `times` of them (-1: all). Every rule
    // that matches a request applies, so silence + stale sends only the stale dump.
    struct Fault
    {
        Request request = Request::any;
        int number = -1; // program number or slot named by the request; -1 any
        int times = -1;
        Action action = Action::silence;
        int value = 0;
    };

    explicit SimulatedInstrument(Output output = {});
    ~SimulatedInstrument();

    SimulatedInstrument(const SimulatedInstrument&) = delete;
    SimulatedInstrument& operator=(const SimulatedInstrument&) = delete;

    // Replaces the output; waits for a chunk being written to the old one.
    void setOutput(Output output);

    struct Ports
    {
        int sourceIndex = -1;
        int destinationIndex = -1;
    };
    // Adds a source (the instrument's replies) and a destination (what it hears) to in-process
    // ports and plays the instrument there. The instrument detaches itself when destroyed.
    Ports connectTo(const std::shared_ptr<platform::VirtualMidiBackend>& backend, const juce::String& sourceName,
                    const juce::String& destinationName);

    // Incoming wire bytes, in any chunking.
    void receiveBytes(const uint8_t* data, size_t size);

    // Memory: 200 programs of 448 bytes, 96 global bytes (64 to 71 the favourite slots), 6 user
    // scales of 384 bytes, 6 user octaves of 36 bytes, and the three edit buffers. Filled with a
    // fixed pattern at construction (programs start "PROG" then the name "Sim nnn").
    Bytes getProgram(int number) const;
    void setProgram(int number, const Bytes& bytes);
    Bytes getGlobalData() const;
    void setGlobalData(const Bytes& bytes);
    Bytes getScale(int slot) const;
    void setScale(int slot, const Bytes& bytes);
    Bytes getOctave(int slot) const;
    void setOctave(int slot, const Bytes& bytes);
    Bytes getEditProgram() const;
    Bytes getEditScale() const;
    Bytes getEditOctave() const;

    // Identity: family 2654, member 0, channel 0, version 01 00 00 00 unless set.
    void setFamilyCode(int code);
    void setMemberCode(int code);
    void setGlobalChannel(int channel);
    void setVersion(const Bytes& fourBytes);

    // Knobs.
    void setReplyDelay(int milliseconds);
    void setSilent(bool shouldBeSilent);
    void addFault(const Fault& fault);
    void clearFaults();
    // Every outgoing message leaves in chunks cut at these offsets (positions in the message).
    void setSplitOffsets(std::vector<int> offsets);
    // Puts the real-time byte after every `every` bytes inside each reply (0: off).
    void setRealtimeInterleave(uint8_t byte, int every);
    // Surrounds each reply with a note-on and a note-off on the global channel.
    void setNoteInterleave(bool shouldInterleave);
    // Paces both directions at this many bytes a second, as a MIDI cable does (3125 for DIN;
    // 0: off, the default). A received message is heard once its last byte would have
    // arrived; outgoing bytes leave one after another in small pieces, each handed to the
    // output once its last byte would have crossed the cable.
    void setWireRate(int bytesPerSecond);

    // Sends every message it hears back out ahead of its reply, as an instrument's soft thru, or
    // a thru loop back to the application's input, does.
    void setThru(bool shouldEcho);
    // A change made on the front panel: when the matching request (number -1: any) is heard,
    // global byte `index` becomes `value` before the request is answered, once.
    void addPanelChange(Request request, int number, int index, uint8_t value);

    // Sends a message of the test's choosing, unasked, through the same path as replies.
    void sendMessage(const Bytes& message);

    // Every complete message received, in order (real-time bytes as one-byte messages).
    std::vector<Bytes> getReceivedMessages() const;
    size_t getReceivedCount() const;
    int countReceived(Request request) const;
    void clearLog();
    // Waits until at least `count` messages have been received; false when the bound passed.
    bool waitForReceivedCount(size_t count, int timeoutMs) const;
    // Waits until every message received so far has been heard and every reply handed to the
    // output.
    bool waitUntilIdle(int timeoutMs) const;
    // True when it has heard every message that has reached it, is not sending, and has nothing
    // due to go out within the given milliseconds: it stays silent until then unless asked again.
    bool staysSilentFor(int milliseconds) const;

    // The kind of request a message is, by its framing and function byte alone.
    static Request classify(const Bytes& message);

    // The instrument's 7-bit packing: groups of 7 bytes, each preceded by a byte holding their
    // top bits (bit k for byte k of the group).
    static Bytes pack7(const uint8_t* data, size_t size);
    static Bytes unpack7(const uint8_t* packed, size_t packedSize, size_t count);

private:
    using Clock = std::chrono::steady_clock;

    // One direction of the cable: the run of bytes it is carrying started at `start` and
    // holds `bytes` so far. Due times come from these two alone, so they do not drift.
    struct WireClock
    {
        Clock::time_point start {};
        int64_t bytes = 0;
    };

    void messageComplete(Bytes message, Clock::time_point arrival);
    void handleMessage(const Bytes& message, Clock::time_point heardAt);
    void answer(Request request, const Bytes& message, Clock::time_point heardAt);
    std::vector<Fault> takeMatchingFaults(Request request, int number);
    void schedule(Bytes reply, int extraDelayMs, bool isReply, Clock::time_point from);
    Clock::time_point carryByte(WireClock& wire, Clock::time_point from) const;
    void putOnWire(Clock::time_point from, const std::vector<Bytes>& chunks);
    Bytes header(uint8_t function) const;
    Bytes ack(bool positive) const;
    Bytes identityReply() const;
    Bytes searchReply(uint8_t echo) const;
    Bytes programDump(int number) const;
    Bytes scaleDump(int slot) const;
    Bytes octaveDump(int slot) const;
    Bytes globalDump() const;
    void runReplies();

    mutable std::mutex mutex;
    mutable std::condition_variable changed;

    // Parser state.
    Bytes collecting;
    bool inSysEx = false;
    int shortLength = 0;

    std::vector<Bytes> programs;
    Bytes global;
    std::vector<Bytes> scales;
    std::vector<Bytes> octaves;
    Bytes editProgram;
    Bytes editScale;
    Bytes editOctave;

    int familyCode = defaultFamilyCode;
    int memberCode = 0;
    int channel = 0;
    Bytes version { 0x01, 0x00, 0x00, 0x00 };

    int replyDelayMs = 0;
    bool silent = false;
    std::vector<Fault> faults;
    std::vector<int> splitOffsets;
    uint8_t realtimeByte = 0xF8;
    int realtimeEvery = 0;
    bool noteInterleave = false;
    int wireRate = 0;
    bool thru = false;
    struct PanelChange
    {
        Request request;
        int number;
        int index;
        uint8_t value;
    };
    std::vector<PanelChange> panelChanges;

    std::vector<Bytes> log;

    // Paced input: complete messages waiting for their last byte's arrival time.
    std::deque<std::pair<Clock::time_point, Bytes>> arriving;
    WireClock inWire;
    // Paced output: pieces waiting for the time their last byte is across.
    std::deque<std::pair<Clock::time_point, Bytes>> onWire;
    WireClock outWire;

    // Chunks due at a time; equal times keep their order.
    std::multimap<Clock::time_point, std::vector<Bytes>> pending;
    bool sending = false;
    bool stopping = false;

    std::mutex outputMutex;
    Output output;

    std::weak_ptr<platform::VirtualMidiBackend> backend;
    Ports ports;

    std::thread replyThread;
};
} // namespace svtn_test
