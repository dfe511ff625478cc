/*
 * Emulates the instrument end of a MIDI link for tests. Incoming bytes are parsed into complete
 * messages, optionally held back until their simulated cable arrival time, then logged, echoed and
 * answered from an in-memory model of programs, global data, scales and octaves. Answers pass
 * through fault rules and become chunk lists in `pending`. One reply thread moves due entries onto
 * the paced `onWire` queue or straight to the output callback. All state except the callback is
 * guarded by `mutex`, `changed` wakes both the reply thread and test threads, and the callback has
 * its own mutex so it can run without holding `mutex`.
 */
#include "tools/simulator/SimulatedInstrument.h"

#include "platform/VirtualMidiBackend.h"

#include <algorithm>
#include <cstdio>

namespace svtn_test
{
namespace
{
// Checked as byte 1 of every maker request and written into every maker reply.
constexpr uint8_t manufacturer = 0x7D;
// Cap on collected SysEx bytes: data beyond it is dropped, but the closing F7 is still appended,
// so an oversized message arrives cut short rather than lost.
constexpr size_t maxMessageSize = 64 * 1024;

// Total length, status included, of a channel or system common message. For example 90 (note on)
// gives 3, C0 and D0 give 2, E0 (pitch bend) gives 3, F1 and F3 give 2, F2 gives 3, and F6 gives
// 1. F0, F7 and real-time bytes never reach here because receiveBytes handles them first.
int shortMessageLength(uint8_t status)
{
    if (status < 0xC0 || (status >= 0xE0 && status < 0xF0))
        return 3;
    if (status < 0xE0)
        return 2;
    if (status == 0xF1 || status == 0xF3)
        return 2;
    if (status == 0xF2)
        return 3;
    return 1;
}

// Requests whose message names a slot in byte 7. answer() tests the program requests first because
// they carry a two-byte number.
bool hasNumber(SimulatedInstrument::Request request)
{
    using R = SimulatedInstrument::Request;
    return request == R::programDump || request == R::programWrite || request == R::scaleDump
           || request == R::scaleWrite || request == R::octaveDump || request == R::octaveWrite;
}
} // namespace

// Fills every memory area with a deterministic pattern so tests can predict dumps, then starts the
// reply thread. The thread comes last because runReplies takes the mutex and reads the queues at
// once.
SimulatedInstrument::SimulatedInstrument(Output outputToUse) : output(std::move(outputToUse))
{
    programs.assign(numPrograms, Bytes((size_t) programSize));
    for (int n = 0; n < numPrograms; ++n)
    {
        auto& program = programs[(size_t) n];
        for (int i = 0; i < programSize; ++i)
            program[(size_t) i] = (uint8_t) ((n * 31 + i * 7) & 0xFF);
        char name[16];
        // "Sim %03d" gives seven characters for n below 1000, so the eight bytes copied below are
        // the name and its terminating zero, landing at bytes 4 to 11.
        std::snprintf(name, sizeof(name), "Sim %03d", n);
        std::copy(name, name + 8, program.begin() + 4);
        // Bytes 0 to 3 are overwritten last with "PROG", without a terminator.
        std::copy_n("PROG", 4, program.begin());
    }

    global.resize((size_t) globalSize);
    for (int i = 0; i < globalSize; ++i)
        global[(size_t) i] = (uint8_t) ((i * 5 + 0x80) & 0xFF);
    // Bytes 64 to 71 become 0, 25, 50, ..., 175.
    for (int i = 0; i < 8; ++i)
        global[(size_t) (64 + i)] = (uint8_t) (i * 25);

    scales.assign(numScales, Bytes((size_t) scaleSize));
    for (int s = 0; s < numScales; ++s)
        for (int k = 0; k < 128; ++k)
        {
            // Each of the 128 keys takes three bytes: the key number, then two values masked to 7
            // bits. For example, scale 1, key 2 fills bytes 6, 7 and 8 with 2, 15 and 7.
            scales[(size_t) s][(size_t) (k * 3)] = (uint8_t) k;
            scales[(size_t) s][(size_t) (k * 3 + 1)] = (uint8_t) ((s * 13 + k) & 0x7F);
            scales[(size_t) s][(size_t) (k * 3 + 2)] = (uint8_t) ((k * 3 + s) & 0x7F);
        }

    octaves.assign(numOctaves, Bytes((size_t) octaveSize));
    for (int o = 0; o < numOctaves; ++o)
        for (int k = 0; k < 12; ++k)
        {
            // Same three-byte layout as scales, for 12 keys: 36 bytes.
            octaves[(size_t) o][(size_t) (k * 3)] = (uint8_t) k;
            octaves[(size_t) o][(size_t) (k * 3 + 1)] = (uint8_t) ((o * 11 + k) & 0x7F);
            octaves[(size_t) o][(size_t) (k * 3 + 2)] = (uint8_t) ((k * 5 + o) & 0x7F);
        }

    // The edit buffers start as copies of slot 0.
    editProgram = programs[0];
    editScale = scales[0];
    editOctave = octaves[0];

    replyThread = std::thread([this] { runReplies(); });
}

// The receiver is detached first so the backend stops calling receiveBytes on an object being
// destroyed. `stopping` is set under the lock so the reply thread cannot check it and then sleep
// through the notify.
SimulatedInstrument::~SimulatedInstrument()
{
    if (auto connected = backend.lock())
        connected->setDestinationReceiver(ports.destinationIndex, {});
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    replyThread.join();
}

void SimulatedInstrument::setOutput(Output outputToUse)
{
    // Taking outputMutex makes this wait while runReplies is writing chunks to the old output.
    std::lock_guard<std::mutex> lock(outputMutex);
    output = std::move(outputToUse);
}

// The destination callback feeds what the application sends into receiveBytes. Replies go to the
// new source through a weak_ptr, so the instrument does not keep the backend alive, and once the
// backend is gone outgoing chunks are dropped.
SimulatedInstrument::Ports SimulatedInstrument::connectTo(const std::shared_ptr<platform::VirtualMidiBackend>& target,
                                                          const juce::String& sourceName,
                                                          const juce::String& destinationName)
{
    Ports added;
    added.sourceIndex = target->addSource(sourceName);
    added.destinationIndex = target->addDestination(destinationName,
                                                    [this](const uint8_t* data, int size) { receiveBytes(data, (size_t) size); });
    {
        std::lock_guard<std::mutex> lock(mutex);
        backend = target;
        ports = added;
    }
    std::weak_ptr<platform::VirtualMidiBackend> weak = target;
    const int source = added.sourceIndex;
    setOutput([weak, source](const uint8_t* data, size_t size) {
        if (auto connected = weak.lock())
            connected->deliver(source, data, (int) size);
    });
    return added;
}

// Runs on the caller's thread. When pacing is on, each byte gets its own arrival time from
// carryByte, so a message's time is that of its last byte. Running status is not kept: after a
// short message completes, data bytes are ignored until a new status byte arrives. For example, 90
// 3C 64 sets shortLength to 3 at 90 and completes at 64.
void SimulatedInstrument::receiveBytes(const uint8_t* data, size_t size)
{
    std::lock_guard<std::mutex> lock(mutex);
    const auto now = Clock::now();
    for (size_t i = 0; i < size; ++i)
    {
        const uint8_t byte = data[i];
        const auto arrival = wireRate > 0 ? carryByte(inWire, now) : now;
        // Real-time bytes are delivered at once as one-byte messages and leave any collection in
        // progress untouched, so they may sit inside a SysEx.
        if (byte >= 0xF8)
        {
            messageComplete({ byte }, arrival);
            continue;
        }
        if (byte == 0xF0)
        {
            collecting.assign(1, byte);
            inSysEx = true;
            shortLength = 0;
            continue;
        }
        if (inSysEx)
        {
            if (byte < 0x80)
            {
                if (collecting.size() < maxMessageSize)
                    collecting.push_back(byte);
                continue;
            }
            // Any status byte ends a SysEx. F7 completes it; any other status byte abandons the
            // partial message and falls through to be handled as a new status below.
            inSysEx = false;
            if (byte == 0xF7)
            {
                collecting.push_back(byte);
                Bytes message = std::move(collecting);
                collecting.clear();
                messageComplete(std::move(message), arrival);
                continue;
            }
            collecting.clear();
        }
        if (byte >= 0x80)
        {
            shortLength = 0;
            collecting.clear();
            // An F7 outside a SysEx is ignored.
            if (byte == 0xF7)
                continue;
            const int length = shortMessageLength(byte);
            if (length == 1)
            {
                messageComplete({ byte }, arrival);
                continue;
            }
            collecting.assign(1, byte);
            shortLength = length;
            continue;
        }
        if (shortLength > 0)
        {
            collecting.push_back(byte);
            if ((int) collecting.size() == shortLength)
            {
                Bytes message = std::move(collecting);
                collecting.clear();
                shortLength = 0;
                messageComplete(std::move(message), arrival);
            }
        }
    }
}

// Called with `mutex` held. Only when pacing is off and nothing is queued is the message handled
// right here, on the receiving thread. Otherwise it is queued no earlier than the last queued
// message, which keeps `arriving` in time order so runReplies can pop from the front. The notify
// makes the reply thread compute a new wake-up time.
void SimulatedInstrument::messageComplete(Bytes message, Clock::time_point arrival)
{
    // Messages still on their way are heard first, whatever the pacing now.
    if (wireRate <= 0 && arriving.empty())
    {
        handleMessage(message, arrival);
        return;
    }
    if (! arriving.empty())
        arriving.emplace_back(std::max(arrival, arriving.back().first), std::move(message));
    else
        arriving.emplace_back(arrival, std::move(message));
    changed.notify_all();
}

void SimulatedInstrument::handleMessage(const Bytes& message, Clock::time_point heardAt)
{
    // Logged before anything else; the notify wakes waitForReceivedCount.
    log.push_back(message);
    changed.notify_all();
    if (thru)
        schedule(message, 0, false, heardAt);
    const auto request = classify(message);
    if (request != Request::none)
        answer(request, message, heardAt);
}

// Checks framing only; answer() checks channel and family. For example, F0 7E 7F 06 01 F7 is an
// identity request. Maker requests need at least 8 bytes, a high nibble of 3 in byte 2, and the
// function in byte 6.
SimulatedInstrument::Request SimulatedInstrument::classify(const Bytes& message)
{
    if (message.size() < 6 || message[0] != 0xF0 || message.back() != 0xF7)
        return Request::none;
    if (message[1] == 0x7E)
        return (message.size() == 6 && message[3] == 0x06 && message[4] == 0x01) ? Request::identity : Request::none;
    if (message[1] != manufacturer)
        return Request::none;
    if (message[2] == 0x50)
        return (message.size() == 6 && message[3] == 0x00) ? Request::deviceSearch : Request::none;
    if (message.size() < 8 || (message[2] & 0xF0) != 0x30)
        return Request::none;
    switch (message[6])
    {
        case 0x0E: return Request::globalDump;
        case 0x1C: return Request::programDump;
        case 0x14: return Request::scaleDump;
        case 0x15: return Request::octaveDump;
        case 0x10: return Request::currentProgramDump;
        case 0x4C: return Request::programWrite;
        case 0x40: return Request::currentProgramWrite;
        case 0x44: return Request::scaleWrite;
        case 0x45: return Request::octaveWrite;
        case 0x51: return Request::globalWrite;
        default: return Request::none;
    }
}

// Rules with `times` 0 are used up and skipped but stay in the list. Positive counts drop by one
// for each match, and -1 never changes, so such a rule applies forever. A rule with a specific
// number never matches a request that carries none, because answer() passes -1 for those.
std::vector<SimulatedInstrument::Fault> SimulatedInstrument::takeMatchingFaults(Request request, int number)
{
    std::vector<Fault> matching;
    for (auto& fault : faults)
    {
        if (fault.times == 0)
            continue;
        if (fault.request != Request::any && fault.request != request)
            continue;
        if (fault.number != -1 && fault.number != number)
            continue;
        if (fault.times > 0)
            --fault.times;
        matching.push_back(fault);
    }
    return matching;
}

// Called with `mutex` held, from whichever thread heard the message. Maker requests must match
// channel and family exactly. Identity requests accept device 7F or the channel. The state change,
// the reply and every fault effect are all applied here before anything is scheduled.
void SimulatedInstrument::answer(Request request, const Bytes& message, Clock::time_point heardAt)
{
    const size_t size = message.size();

    // Maker messages must carry this instrument's channel and family; others are not for it.
    if (request != Request::identity && request != Request::deviceSearch)
    {
        if (message[2] != (0x30 | channel) || message[3] != 0x00 || message[4] != ((familyCode >> 8) & 0x7F)
            || message[5] != (familyCode & 0x7F))
            return;
    }
    if (request == Request::identity && message[2] != 0x7F && message[2] != channel)
        return;
    // Returning here, before panel changes and fault counts are touched, means neither is used up
    // while silent.
    if (silent)
        return;

    int number = -1;
    if (request == Request::programDump || request == Request::programWrite)
        number = size > 8 ? (message[7] | (message[8] << 7)) : -1;
    else if (hasNumber(request))
        number = size > 7 ? message[7] : -1;

    // Panel changes are applied before the reply is built, so a dump already reflects them. Each
    // one is erased after use, so it applies only once.
    for (auto change = panelChanges.begin(); change != panelChanges.end();)
    {
        if (change->request == request && (change->number == -1 || change->number == number))
        {
            global[(size_t) change->index] = change->value;
            change = panelChanges.erase(change);
        }
        else
            ++change;
    }

    const auto rules = takeMatchingFaults(request, number);
    auto has = [&rules](Action action) {
        return std::any_of(rules.begin(), rules.end(), [action](const Fault& f) { return f.action == action; });
    };
    const bool refuse = has(Action::nak);

    Bytes reply;
    bool valid = true;
    switch (request)
    {
        case Request::identity: reply = identityReply(); break;
        case Request::deviceSearch: reply = searchReply(message[4]); break;
        case Request::globalDump:
            // Valid sizes count the 7-byte header and the final F7. A program dump request is 10
            // bytes with its two number bytes; a scale or octave request is 9 bytes with one slot
            // byte.
            valid = size == 8;
            reply = globalDump();
            break;
        case Request::programDump:
            valid = size == 10 && number < numPrograms;
            if (valid)
                reply = programDump(number);
            break;
        case Request::scaleDump:
            valid = size == 9 && number < numScales;
            if (valid)
                reply = scaleDump(number);
            break;
        case Request::octaveDump:
            valid = size == 9 && number < numOctaves;
            if (valid)
                reply = octaveDump(number);
            break;
        case Request::currentProgramDump:
        {
            valid = size == 8;
            // The reply uses the same function byte as a current-program write.
            reply = header(0x40);
            const auto packed = pack7(editProgram.data(), editProgram.size());
            reply.insert(reply.end(), packed.begin(), packed.end());
            reply.push_back(0xF7);
            break;
        }
        case Request::programWrite:
            // 448 program bytes pack into 64 groups of 8 bytes, which makes 512. A refused write
            // is not stored, and its positive acknowledgement is replaced by a NAK below.
            valid = size == 9 + 512 + 1 && number < numPrograms;
            if (valid && ! refuse)
                programs[(size_t) number] = unpack7(message.data() + 9, 512, programSize);
            reply = ack(true);
            break;
        case Request::currentProgramWrite:
            valid = size == 7 + 512 + 1;
            if (valid && ! refuse)
                editProgram = unpack7(message.data() + 7, 512, programSize);
            reply = ack(true);
            break;
        case Request::scaleWrite:
        case Request::octaveWrite:
        {
            const bool scale = request == Request::scaleWrite;
            const size_t payload = scale ? (size_t) scaleSize : (size_t) octaveSize;
            // Scale and octave payloads are raw 7-bit bytes, not packed. Slot 7F writes the edit
            // buffer instead of a stored slot.
            valid = size == 8 + payload + 1 && (number < (scale ? numScales : numOctaves) || number == editBufferSlot);
            if (valid && ! refuse)
            {
                Bytes data(message.begin() + 8, message.begin() + 8 + (long) payload);
                if (number == editBufferSlot)
                    (scale ? editScale : editOctave) = data;
                else
                    (scale ? scales : octaves)[(size_t) number] = data;
            }
            reply = ack(true);
            break;
        }
        case Request::globalWrite:
            // 96 global bytes pack into 13 full groups (104 bytes) plus a group of 5 (6 bytes),
            // which makes 110.
            valid = size == 7 + 110 + 1;
            if (valid && ! refuse)
                global = unpack7(message.data() + 7, 110, globalSize);
            reply = ack(true);
            break;
        case Request::any:
        case Request::none:
            return;
    }

    // An invalid dump request leaves `reply` empty, so it too becomes a NAK here.
    if (! valid || refuse)
        reply = ack(false);

    // Rules apply in list order. Delays add up, and a stale dump uses only the delay gathered by
    // the rules before it; it is scheduled first, so at equal times it still leaves ahead of the
    // reply. Truncation applies once per rule. For example, an 8-byte acknowledgement truncated to
    // 5 keeps its first four bytes and ends in F7, and a value of 0 or one not below the size
    // removes one byte.
    int extraDelay = 0;
    for (const auto& rule : rules)
    {
        if (rule.action == Action::delay)
            extraDelay += rule.value;
        if (rule.action == Action::truncate && reply.size() > 1)
        {
            const size_t length = (rule.value > 0 && (size_t) rule.value < reply.size()) ? (size_t) rule.value : reply.size() - 1;
            reply.resize(length);
            reply.back() = 0xF7;
        }
        if (rule.action == Action::stale)
        {
            if (request == Request::programDump)
                schedule(programDump(juce::jlimit(0, numPrograms - 1, rule.value)), extraDelay, true, heardAt);
            else if (request == Request::scaleDump)
                schedule(scaleDump(juce::jlimit(0, numScales - 1, rule.value)), extraDelay, true, heardAt);
            else if (request == Request::octaveDump)
                schedule(octaveDump(juce::jlimit(0, numOctaves - 1, rule.value)), extraDelay, true, heardAt);
        }
    }
    // Silence removes only the reply, so stale dumps still go out. With `twice`, a copy is
    // scheduled before the original is moved.
    if (! has(Action::silence))
    {
        if (has(Action::twice))
            schedule(reply, extraDelay, true, heardAt);
        schedule(std::move(reply), extraDelay, true, heardAt);
    }
}

SimulatedInstrument::Bytes SimulatedInstrument::header(uint8_t function) const
{
    // 7 bytes, with the channel in the low nibble and the family code high 7 bits first. For
    // example, 2654 = 20 × 128 + 94 gives 14 5E.
    return { 0xF0, manufacturer, (uint8_t) (0x30 | channel), 0x00, (uint8_t) ((familyCode >> 8) & 0x7F),
             (uint8_t) (familyCode & 0x7F), function };
}

SimulatedInstrument::Bytes SimulatedInstrument::ack(bool positive) const
{
    // 8 bytes in all.
    auto reply = header(positive ? 0x23 : 0x24);
    reply.push_back(0xF7);
    return reply;
}

SimulatedInstrument::Bytes SimulatedInstrument::identityReply() const
{
    // 15 bytes. Unlike the maker header, the family and member codes here go low 7 bits first.
    return { 0xF0, 0x7E, (uint8_t) channel, 0x06, 0x02, manufacturer,
             (uint8_t) (familyCode & 0x7F), (uint8_t) ((familyCode >> 8) & 0x7F),
             (uint8_t) (memberCode & 0x7F), (uint8_t) ((memberCode >> 8) & 0x7F),
             version[0], version[1], version[2], version[3], 0xF7 };
}

SimulatedInstrument::Bytes SimulatedInstrument::searchReply(uint8_t echo) const
{
    // Echoes byte 4 of the search request.
    return { 0xF0, manufacturer, 0x50, 0x01, (uint8_t) channel, echo,
             (uint8_t) (familyCode & 0x7F), (uint8_t) ((familyCode >> 8) & 0x7F),
             (uint8_t) (memberCode & 0x7F), (uint8_t) ((memberCode >> 8) & 0x7F),
             version[0], version[1], version[2], version[3], 0xF7 };
}

SimulatedInstrument::Bytes SimulatedInstrument::programDump(int number) const
{
    // 7 + 2 + 512 + 1 = 522 bytes, the number low byte first. `number` must be in range because
    // the callers check or clamp it.
    auto reply = header(0x4C);
    reply.push_back((uint8_t) (number & 0x7F));
    reply.push_back((uint8_t) ((number >> 7) & 0x7F));
    const auto packed = pack7(programs[(size_t) number].data(), (size_t) programSize);
    reply.insert(reply.end(), packed.begin(), packed.end());
    reply.push_back(0xF7);
    return reply;
}

SimulatedInstrument::Bytes SimulatedInstrument::scaleDump(int slot) const
{
    auto reply = header(0x44);
    // 7 + 1 + 384 + 1 = 393 bytes. Stored bytes are masked to 7 bits on the way out.
    reply.push_back((uint8_t) slot);
    for (auto byte : scales[(size_t) slot])
        reply.push_back(byte & 0x7F);
    reply.push_back(0xF7);
    return reply;
}

SimulatedInstrument::Bytes SimulatedInstrument::octaveDump(int slot) const
{
    auto reply = header(0x45);
    reply.push_back((uint8_t) slot);
    for (auto byte : octaves[(size_t) slot])
        reply.push_back(byte & 0x7F);
    reply.push_back(0xF7);
    return reply;
}

SimulatedInstrument::Bytes SimulatedInstrument::globalDump() const
{
    // 7 + 110 + 1 = 118 bytes.
    auto reply = header(0x51);
    const auto packed = pack7(global.data(), global.size());
    reply.insert(reply.end(), packed.begin(), packed.end());
    reply.push_back(0xF7);
    return reply;
}

// Called with `mutex` held. Only replies get the reply delay and interleaving; split offsets apply
// to everything. The offsets count positions in the stream after real-time bytes are inserted.
void SimulatedInstrument::schedule(Bytes message, int extraDelayMs, bool isReply, Clock::time_point from)
{
    Bytes stream;
    if (isReply && realtimeEvery > 0)
    {
        for (size_t i = 0; i < message.size(); ++i)
        {
            stream.push_back(message[i]);
            // Inside the message only: never before the F0 or after the F7.
            if ((i + 1) % (size_t) realtimeEvery == 0 && i + 1 < message.size())
                stream.push_back(realtimeByte);
        }
    }
    else
    {
        stream = std::move(message);
    }

    std::vector<Bytes> chunks;
    if (isReply && noteInterleave)
        chunks.push_back({ (uint8_t) (0x90 | channel), 0x3C, 0x64 });
    size_t start = 0;
    for (int offset : splitOffsets)
    {
        // Offsets at or before the last cut, or at or past the end, are skipped. For example,
        // offsets {0, 4, 4, 20} on 10 bytes give chunks [0, 4) and [4, 10).
        if (offset <= (int) start || offset >= (int) stream.size())
            continue;
        chunks.emplace_back(stream.begin() + (long) start, stream.begin() + offset);
        start = (size_t) offset;
    }
    chunks.emplace_back(stream.begin() + (long) start, stream.end());
    if (isReply && noteInterleave)
        chunks.push_back({ (uint8_t) (0x80 | channel), 0x3C, 0x00 });

    // Thru echoes and unasked messages are due at `from`.
    const auto due = from + std::chrono::milliseconds(isReply ? replyDelayMs + extraDelayMs : 0);
    pending.emplace(due, std::move(chunks));
    changed.notify_all();
}

// Due times come from the run's start and byte count rather than from adding per-byte steps, so
// rounding does not accumulate. At 3125 bytes a second each byte takes 320 µs, so the third byte
// of a run is due 960 µs after its start.
SimulatedInstrument::Clock::time_point SimulatedInstrument::carryByte(WireClock& wire, Clock::time_point from) const
{
    const auto due = [this](const WireClock& clock) {
        const std::chrono::nanoseconds elapsed(clock.bytes * 1000000000LL / wireRate);
        return clock.start + std::chrono::duration_cast<Clock::duration>(elapsed);
    };
    // An idle cable starts a new run; a busy one carries the byte after the last.
    if (due(wire) <= from)
    {
        wire.start = from;
        wire.bytes = 0;
    }
    ++wire.bytes;
    return due(wire);
}

// Each piece is due when its last byte would be across. At 3125 bytes a second, pieceSize is 6
// bytes, about 1.92 ms.
void SimulatedInstrument::putOnWire(Clock::time_point from, const std::vector<Bytes>& chunks)
{
    if (wireRate <= 0)
    {
        // Pacing was switched off while bytes were still on the cable: these follow them.
        const auto due = onWire.empty() ? from : std::max(from, onWire.back().first);
        for (const auto& chunk : chunks)
            onWire.emplace_back(due, chunk);
        return;
    }
    // About 2 ms of cable time a piece: fine enough for timing, few enough wake-ups.
    const size_t pieceSize = (size_t) std::max(1, wireRate / 500);
    for (const auto& chunk : chunks)
        for (size_t start = 0; start < chunk.size(); start += pieceSize)
        {
            const size_t end = std::min(chunk.size(), start + pieceSize);
            Clock::time_point due {};
            for (size_t i = start; i < end; ++i)
                due = carryByte(outWire, from);
            onWire.emplace_back(due, Bytes(chunk.begin() + (long) start, chunk.begin() + (long) end));
        }
}

// Each pass first hears due arrivals, which may schedule replies, then moves due pending entries,
// then gathers due wire pieces. While pacing is on or the cable still carries bytes, every due
// entry goes onto the wire. Otherwise one pending entry is taken per pass, straight to the output.
void SimulatedInstrument::runReplies()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;)
    {
        if (stopping)
            return;
        const auto now = Clock::now();
        while (! arriving.empty() && arriving.front().first <= now)
        {
            const auto heard = std::move(arriving.front());
            arriving.pop_front();
            handleMessage(heard.second, heard.first);
        }

        std::vector<Bytes> chunks;
        if (wireRate > 0 || ! onWire.empty())
        {
            // Replies that are due go onto the cable behind whatever it still carries.
            while (! pending.empty() && pending.begin()->first <= now)
            {
                putOnWire(pending.begin()->first, pending.begin()->second);
                pending.erase(pending.begin());
            }
        }
        else if (! pending.empty() && pending.begin()->first <= now)
        {
            chunks = std::move(pending.begin()->second);
            pending.erase(pending.begin());
        }
        while (! onWire.empty() && onWire.front().first <= now)
        {
            chunks.push_back(std::move(onWire.front().second));
            onWire.pop_front();
        }

        // Sleeps until the earliest time in any of the three queues, or until a notify brings new
        // work or a new deadline.
        if (chunks.empty())
        {
            auto next = Clock::time_point::max();
            if (! arriving.empty())
                next = std::min(next, arriving.front().first);
            if (! pending.empty())
                next = std::min(next, pending.begin()->first);
            if (! onWire.empty())
                next = std::min(next, onWire.front().first);
            if (next == Clock::time_point::max())
                changed.wait(lock);
            else
                changed.wait_until(lock, next);
            continue;
        }

        // The output is called with `mutex` released, so it can lead back into methods that take
        // `mutex`, such as receiveBytes, without deadlocking. `sending` lets waitUntilIdle and
        // staysSilentFor count chunks in flight as busy.
        sending = true;
        lock.unlock();
        {
            std::lock_guard<std::mutex> outputLock(outputMutex);
            if (output)
                for (const auto& chunk : chunks)
                    output(chunk.data(), chunk.size());
        }
        lock.lock();
        sending = false;
        changed.notify_all();
    }
}

// Goes out as a non-reply: no delay and no interleaving, but split offsets and pacing still apply.
void SimulatedInstrument::sendMessage(const Bytes& message)
{
    std::lock_guard<std::mutex> lock(mutex);
    schedule(message, 0, false, Clock::now());
}

// For example, 80 01 FF packs to 05 00 01 7F, since the top bits of bytes 0 and 2 give bit pattern
// 101. 448 bytes pack to 512 and 3 bytes to 4.
SimulatedInstrument::Bytes SimulatedInstrument::pack7(const uint8_t* data, size_t size)
{
    Bytes packed;
    for (size_t group = 0; group < size; group += 7)
    {
        const size_t count = std::min<size_t>(7, size - group);
        uint8_t topBits = 0;
        for (size_t k = 0; k < count; ++k)
            topBits |= (uint8_t) (((data[group + k] >> 7) & 1) << k);
        packed.push_back(topBits);
        for (size_t k = 0; k < count; ++k)
            packed.push_back(data[group + k] & 0x7F);
    }
    return packed;
}

// Stops when `count` bytes are out or the input ends. resize then pads any shortfall with zeros.
// For example, 05 00 01 7F with count 3 gives 80 01 FF.
SimulatedInstrument::Bytes SimulatedInstrument::unpack7(const uint8_t* packed, size_t packedSize, size_t count)
{
    Bytes data;
    size_t position = 0;
    while (data.size() < count && position < packedSize)
    {
        const uint8_t topBits = packed[position++];
        for (size_t k = 0; k < 7 && data.size() < count && position < packedSize; ++k)
            data.push_back((uint8_t) ((((topBits >> k) & 1) << 7) | (packed[position++] & 0x7F)));
    }
    data.resize(count);
    return data;
}

SimulatedInstrument::Bytes SimulatedInstrument::getProgram(int number) const
{
    std::lock_guard<std::mutex> lock(mutex);
    // at() throws std::out_of_range for a bad index.
    return programs.at((size_t) number);
}

void SimulatedInstrument::setProgram(int number, const Bytes& bytes)
{
    std::lock_guard<std::mutex> lock(mutex);
    auto& program = programs.at((size_t) number);
    program = bytes;
    // Input that is too short is padded with zeros and input that is too long is cut to the
    // program size; the same holds for the other setters.
    program.resize((size_t) programSize);
}

SimulatedInstrument::Bytes SimulatedInstrument::getGlobalData() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return global;
}

void SimulatedInstrument::setGlobalData(const Bytes& bytes)
{
    std::lock_guard<std::mutex> lock(mutex);
    global = bytes;
    global.resize((size_t) globalSize);
}

SimulatedInstrument::Bytes SimulatedInstrument::getScale(int slot) const
{
    std::lock_guard<std::mutex> lock(mutex);
    return scales.at((size_t) slot);
}

void SimulatedInstrument::setScale(int slot, const Bytes& bytes)
{
    std::lock_guard<std::mutex> lock(mutex);
    auto& scale = scales.at((size_t) slot);
    scale = bytes;
    scale.resize((size_t) scaleSize);
}

SimulatedInstrument::Bytes SimulatedInstrument::getOctave(int slot) const
{
    std::lock_guard<std::mutex> lock(mutex);
    return octaves.at((size_t) slot);
}

void SimulatedInstrument::setOctave(int slot, const Bytes& bytes)
{
    std::lock_guard<std::mutex> lock(mutex);
    auto& octave = octaves.at((size_t) slot);
    octave = bytes;
    octave.resize((size_t) octaveSize);
}

SimulatedInstrument::Bytes SimulatedInstrument::getEditProgram() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return editProgram;
}

SimulatedInstrument::Bytes SimulatedInstrument::getEditScale() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return editScale;
}

SimulatedInstrument::Bytes SimulatedInstrument::getEditOctave() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return editOctave;
}

void SimulatedInstrument::setFamilyCode(int code)
{
    std::lock_guard<std::mutex> lock(mutex);
    familyCode = code;
}

void SimulatedInstrument::setMemberCode(int code)
{
    std::lock_guard<std::mutex> lock(mutex);
    memberCode = code;
}

void SimulatedInstrument::setGlobalChannel(int newChannel)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Keeps the low four bits, so 17 becomes 1.
    channel = newChannel & 0x0F;
}

void SimulatedInstrument::setVersion(const Bytes& fourBytes)
{
    std::lock_guard<std::mutex> lock(mutex);
    version = fourBytes;
    version.resize(4);
}

void SimulatedInstrument::setReplyDelay(int milliseconds)
{
    std::lock_guard<std::mutex> lock(mutex);
    replyDelayMs = milliseconds;
}

void SimulatedInstrument::setThru(bool shouldEcho)
{
    std::lock_guard<std::mutex> lock(mutex);
    thru = shouldEcho;
}

void SimulatedInstrument::addPanelChange(Request request, int number, int index, uint8_t value)
{
    std::lock_guard<std::mutex> lock(mutex);
    // An index outside the global data is ignored without notice.
    if (index >= 0 && index < globalSize)
        panelChanges.push_back({ request, number, index, value });
}

void SimulatedInstrument::setSilent(bool shouldBeSilent)
{
    std::lock_guard<std::mutex> lock(mutex);
    silent = shouldBeSilent;
}

void SimulatedInstrument::addFault(const Fault& fault)
{
    std::lock_guard<std::mutex> lock(mutex);
    faults.push_back(fault);
}

void SimulatedInstrument::clearFaults()
{
    std::lock_guard<std::mutex> lock(mutex);
    faults.clear();
}

void SimulatedInstrument::setSplitOffsets(std::vector<int> offsets)
{
    // Sorted on the caller's copy before the lock is taken. schedule() relies on ascending order
    // to cut chunks.
    std::sort(offsets.begin(), offsets.end());
    std::lock_guard<std::mutex> lock(mutex);
    splitOffsets = std::move(offsets);
}

void SimulatedInstrument::setRealtimeInterleave(uint8_t byte, int every)
{
    std::lock_guard<std::mutex> lock(mutex);
    realtimeByte = byte;
    realtimeEvery = every;
}

void SimulatedInstrument::setNoteInterleave(bool shouldInterleave)
{
    std::lock_guard<std::mutex> lock(mutex);
    noteInterleave = shouldInterleave;
}

void SimulatedInstrument::setWireRate(int bytesPerSecond)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Negative rates become 0 (off). Messages and pieces already queued keep the times they were
    // given.
    wireRate = std::max(0, bytesPerSecond);
    // Both directions start idle at the new rate.
    inWire = {};
    outWire = {};
}

std::vector<SimulatedInstrument::Bytes> SimulatedInstrument::getReceivedMessages() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return log;
}

size_t SimulatedInstrument::getReceivedCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return log.size();
}

int SimulatedInstrument::countReceived(Request request) const
{
    std::lock_guard<std::mutex> lock(mutex);
    return (int) std::count_if(log.begin(), log.end(),
                               [request](const Bytes& message) { return request == Request::any || classify(message) == request; });
}

void SimulatedInstrument::clearLog()
{
    std::lock_guard<std::mutex> lock(mutex);
    log.clear();
}

bool SimulatedInstrument::waitForReceivedCount(size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate is checked again on every notify, and handleMessage notifies after each
    // message it logs.
    return changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this, count] { return log.size() >= count; });
}

bool SimulatedInstrument::waitUntilIdle(int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex);
    // Idle means nothing left to hear, to schedule or to put on the wire, and no chunk being
    // written to the output.
    return changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                            [this] { return pending.empty() && arriving.empty() && onWire.empty() && ! sending; });
}

// Checks a snapshot without waiting. It is true when nothing is in flight and the earliest pending
// entry, if any, is due after the given span.
bool SimulatedInstrument::staysSilentFor(int milliseconds) const
{
    std::lock_guard<std::mutex> lock(mutex);
    return arriving.empty() && onWire.empty() && ! sending
           && (pending.empty() || pending.begin()->first > Clock::now() + std::chrono::milliseconds(milliseconds));
}
} // namespace svtn_test
