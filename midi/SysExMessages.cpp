/*
 * Builds the manufacturer's system exclusive messages and parses received ones. Each maker writes
 * a seven-byte header: start byte, manufacturer, format nibble with channel, a zero, the two 7-bit
 * halves of the family code, then the function. It then adds any parameter and payload and closes
 * with the end byte. analyze reverses this: it checks start, manufacturer, format and family,
 * finds the function's entry in functionRules and uses it for the minimum length, the parameter
 * and the payload decoding. pack7 and unpack7 convert 8-bit data to the 7-bit form the dumps carry
 * and back.
 */
#include "midi/SysExMessages.h"

#include "data/TuningKind.h"
#include "midi/AnalyzedInformation.h"

namespace x52718_midi
{
namespace SysEx
{
namespace
{
// How each maker function is recognised. A dump needs its whole length, closing F7 included;
// a shorter one is Broken. Payloads are either packed seven to eight or plain 7-bit bytes.
enum class Parameter
{
    None,
    ProgramNumber, // bytes 7 and 8, low 7 bits first
    Slot           // byte 7
};

struct FunctionRule
{
    // Compared with byte 6 after that byte is masked to 7 bits.
    uint8_t function;
    // The AnalyzedInformation kind reported for a message that passes.
    int kind;
    size_t minimumLength; // 0: no payload, any length
    // Index of the first payload byte; for packed payloads, the first group header byte.
    size_t dataOffset;
    // Payload size after decoding; 0 means no payload is extracted.
    size_t dataSize;
    // True: unpack7 decodes the payload; false: each byte is copied with its top bit cleared.
    bool packed;
    Parameter parameter;
};

// Searched in order; the first entry with the function wins. The lengths count header, parameter,
// payload and closing byte: a program dump needs 7 header bytes, 2 number bytes,
// packedProgramDataSize and 1, with its payload at 9; a scale dump has a single slot byte, so its
// payload starts at 8.
constexpr FunctionRule functionRules[] = {
    { CurrentProgramDataDumpRequest, AnalyzedInformation::CurrentProgramDataRequest, 0, 0, 0, false, Parameter::None },
    { CurrentProgramDataDump, AnalyzedInformation::CurrentProgramDataDump, 7 + packedProgramDataSize + 1, 7, programDataSize, true, Parameter::None },
    { ProgramDataDumpRequest, AnalyzedInformation::ProgramDataRequest, 0, 0, 0, false, Parameter::ProgramNumber },
    { ProgramDataDump, AnalyzedInformation::ProgramDataDump, 9 + packedProgramDataSize + 1, 9, programDataSize, true, Parameter::ProgramNumber },
    { GlobalDataDumpRequest, AnalyzedInformation::GlobalDataRequest, 0, 0, 0, false, Parameter::None },
    { GlobalDataDump, AnalyzedInformation::GlobalDataDump, 7 + packedGlobalDataSize + 1, 7, globalDataSize, true, Parameter::None },
    { TuneScaleDataDumpRequest, AnalyzedInformation::TuneScaleDataRequest, 0, 0, 0, false, Parameter::None },
    { TuneScaleDataDump, AnalyzedInformation::TuneScaleDataDump, 8 + tuneScaleDataSize + 1, 8, tuneScaleDataSize, false, Parameter::Slot },
    { TuneOctDataDumpRequest, AnalyzedInformation::TuneOctDataRequest, 0, 0, 0, false, Parameter::None },
    { TuneOctDataDump, AnalyzedInformation::TuneOctDataDump, 8 + tuneOctDataSize + 1, 8, tuneOctDataSize, false, Parameter::Slot },
    { WriteError, AnalyzedInformation::IgnoredReply, 0, 0, 0, false, Parameter::None },
    { Ack, AnalyzedInformation::Ack, 0, 0, 0, false, Parameter::None },
    { Nak, AnalyzedInformation::Nak, 0, 0, 0, false, Parameter::None },
};

// Only the channel's low nibble is kept. Family 0x0151 is written as the bytes 01 and 51.
juce::MemoryBlock header(int channel, int familyCode, uint8_t function)
{
    const uint8_t bytes[] = { start,
                              manufacturer,
                              (uint8_t) (formatNibble | (channel & 0x0F)),
                              0x00,
                              (uint8_t) ((familyCode >> 8) & 0x7F),
                              (uint8_t) (familyCode & 0x7F),
                              function };
    return juce::MemoryBlock(bytes, sizeof(bytes));
}

void appendByte(juce::MemoryBlock& block, int value)
{
    const auto byte = (uint8_t) value;
    block.append(&byte, 1);
}

// Writes exactly size bytes, each cut to 7 bits; missing source bytes become 0 and extra ones are
// ignored.
void appendMasked(juce::MemoryBlock& block, const juce::MemoryBlock& data, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        appendByte(block, i < data.getSize() ? (data[i] & 0x7F) : 0);
}

// Packs a zero-padded or truncated copy of exactly size bytes, so the packed length depends only
// on size.
void appendPacked(juce::MemoryBlock& block, const juce::MemoryBlock& data, size_t size)
{
    juce::MemoryBlock exact(size, true);
    exact.copyFrom(data.getData(), 0, juce::jmin(size, data.getSize()));
    const auto packed = pack7(exact.getData(), size);
    block.append(packed.getData(), packed.getSize());
}

// Takes the block by value and returns it with the end byte appended.
juce::MemoryBlock finish(juce::MemoryBlock block)
{
    appendByte(block, end);
    return block;
}
} // namespace

// Each group of up to seven bytes becomes one header byte holding their top bits, bit k for byte
// k, followed by the bytes with the top bit cleared. Nine bytes give 8 + 3 = 11; the bytes 80 01
// give 01 00 01.
juce::MemoryBlock pack7(const void* source, size_t size)
{
    const auto* in = static_cast<const uint8_t*>(source);
    juce::MemoryBlock out;
    for (size_t groupStart = 0; groupStart < size; groupStart += 7)
    {
        const size_t groupSize = juce::jmin((size_t) 7, size - groupStart);
        uint8_t headerByte = 0;
        for (size_t k = 0; k < groupSize; ++k)
            if ((in[groupStart + k] & 0x80) != 0)
                headerByte = (uint8_t) (headerByte | (1u << k));
        appendByte(out, headerByte);
        for (size_t k = 0; k < groupSize; ++k)
            appendByte(out, in[groupStart + k] & 0x7F);
    }
    return out;
}

// The output is zero-filled to outputSize and filling stops when it is full or the input runs out.
// Short input leaves trailing zeros, and extra input is left unread. When analyze passes a
// full-length dump, this leaves its closing byte unread.
juce::MemoryBlock unpack7(const void* packed, size_t packedSize, size_t outputSize)
{
    const auto* in = static_cast<const uint8_t*>(packed);
    juce::MemoryBlock out(outputSize, true);
    auto* dest = static_cast<uint8_t*>(out.getData());
    size_t made = 0;
    size_t pos = 0;
    while (made < outputSize && pos < packedSize)
    {
        const uint8_t headerByte = in[pos++];
        for (int k = 0; k < 7 && made < outputSize && pos < packedSize; ++k)
            dest[made++] = (uint8_t) (((headerByte >> k) & 1) << 7) | (in[pos++] & 0x7F);
    }
    return out;
}

// A fixed universal non-real-time message, independent of channel and family; analyze reports its
// 15-byte reply as DeviceInquiryReply.
juce::MemoryBlock identityRequest()
{
    const uint8_t bytes[] = { start, universalNonRealTime, 0x7F, 0x06, 0x01, end };
    return juce::MemoryBlock(bytes, sizeof(bytes));
}

juce::MemoryBlock globalDataDumpRequest(int channel, int familyCode)
{
    return finish(header(channel, familyCode, GlobalDataDumpRequest));
}

juce::MemoryBlock programDataDumpRequest(int channel, int familyCode, int programNumber)
{
    auto block = header(channel, familyCode, ProgramDataDumpRequest);
    // The program number is split into two 7-bit bytes, low first: 200 becomes 48 01. Bits above
    // the fourteenth are lost.
    appendByte(block, programNumber & 0x7F);
    appendByte(block, (programNumber >> 7) & 0x7F);
    return finish(std::move(block));
}

// The kind chooses the function byte; the slot is cut to 7 bits.
juce::MemoryBlock tuneDataDumpRequest(x52718_data::TuneKind kind, int channel, int familyCode, int slot)
{
    const bool scale = kind == x52718_data::TuneKind::scale;
    auto block = header(channel, familyCode, scale ? TuneScaleDataDumpRequest : TuneOctDataDumpRequest);
    appendByte(block, slot & 0x7F);
    return finish(std::move(block));
}

juce::MemoryBlock tuneScaleDataDumpRequest(int channel, int familyCode, int slot)
{
    return tuneDataDumpRequest(x52718_data::TuneKind::scale, channel, familyCode, slot);
}

juce::MemoryBlock tuneOctDataDumpRequest(int channel, int familyCode, int slot)
{
    return tuneDataDumpRequest(x52718_data::TuneKind::octave, channel, familyCode, slot);
}

// Header, two number bytes, exactly programDataSize bytes packed, then the end byte, which matches
// the table's length for ProgramDataDump.
juce::MemoryBlock programDataDump(int channel, int familyCode, int programNumber, const juce::MemoryBlock& program)
{
    auto block = header(channel, familyCode, ProgramDataDump);
    appendByte(block, programNumber & 0x7F);
    appendByte(block, (programNumber >> 7) & 0x7F);
    appendPacked(block, program, programDataSize);
    return finish(std::move(block));
}

// Carries no number, so the packed payload starts at byte 7, the table's offset for
// CurrentProgramDataDump.
juce::MemoryBlock currentProgramDataDump(int channel, int familyCode, const juce::MemoryBlock& program)
{
    auto block = header(channel, familyCode, CurrentProgramDataDump);
    appendPacked(block, program, programDataSize);
    return finish(std::move(block));
}

juce::MemoryBlock tuneDataDump(x52718_data::TuneKind kind, int channel, int familyCode, int slot, const juce::MemoryBlock& tuning)
{
    const bool scale = kind == x52718_data::TuneKind::scale;
    auto block = header(channel, familyCode, scale ? TuneScaleDataDump : TuneOctDataDump);
    appendByte(block, slot & 0x7F);
    // Tunings are not packed: each byte is sent cut to 7 bits, so a value above 127 loses its top
    // bit. The payload starts at byte 8, after the slot byte.
    appendMasked(block, tuning, scale ? tuneScaleDataSize : tuneOctDataSize);
    return finish(std::move(block));
}

juce::MemoryBlock tuneScaleDataDump(int channel, int familyCode, int slot, const juce::MemoryBlock& scale)
{
    return tuneDataDump(x52718_data::TuneKind::scale, channel, familyCode, slot, scale);
}

juce::MemoryBlock tuneOctDataDump(int channel, int familyCode, int slot, const juce::MemoryBlock& octave)
{
    return tuneDataDump(x52718_data::TuneKind::octave, channel, familyCode, slot, octave);
}

juce::MemoryBlock globalDataDump(int channel, int familyCode, const juce::MemoryBlock& global)
{
    auto block = header(channel, familyCode, GlobalDataDump);
    appendPacked(block, global, globalDataSize);
    return finish(std::move(block));
}

// Header and end byte only: eight bytes, no parameter.
juce::MemoryBlock shortMessage(int channel, int familyCode, uint8_t function)
{
    return finish(header(channel, familyCode, function));
}

// Returns none() for anything not addressed to this manufacturer, format and family, or with a
// function no rule lists. It returns Broken when a listed function arrives shorter than its rule
// allows.
AnalyzedInformation analyze(const uint8_t* bytes, size_t length, int familyCode)
{
    // At least the start byte and one more are needed before byte 1 can be read.
    if (bytes == nullptr || length < 2 || bytes[0] != start)
        return AnalyzedInformation::none();

    if (bytes[1] == universalNonRealTime)
    {
        // Accepted only at exactly 15 bytes with bytes 3 and 4 equal to 06 02; the whole message
        // becomes the data, with parameter 0.
        if (length == 15 && bytes[3] == 0x06 && bytes[4] == 0x02)
            return AnalyzedInformation(AnalyzedInformation::DeviceInquiryReply, 0, juce::MemoryBlock(bytes, length));
        return AnalyzedInformation::none();
    }

    // The family is rebuilt as bytes[4] * 256 + bytes[5]: the bytes 01 51 match family 0x0151.
    if (bytes[1] != manufacturer || length <= (size_t) headerSize || (bytes[2] & 0xF0) != formatNibble
        || ((bytes[4] << 8) | bytes[5]) != familyCode)
        return AnalyzedInformation::none();

    const uint8_t function = bytes[6] & 0x7F;
    for (const auto& rule : functionRules)
    {
        if (rule.function != function)
            continue;

        // A scale or octave request whose slot byte is userSlotCount or more gives none(), not
        // Broken.
        if (rule.kind == AnalyzedInformation::TuneScaleDataRequest || rule.kind == AnalyzedInformation::TuneOctDataRequest)
            if (bytes[7] >= x52718_data::userSlotCount)
                return AnalyzedInformation::none();

        // A minimumLength of 0 passes any length, so requests, Ack and Nak are never Broken. A
        // program dump one byte short of its full length is Broken.
        if (length < rule.minimumLength)
            return AnalyzedInformation(AnalyzedInformation::Broken, 0);

        int parameter = 0;
        if (rule.parameter == Parameter::ProgramNumber)
            parameter = length > 8 ? ((bytes[8] << 7) | bytes[7]) : bytes[7];
        else if (rule.parameter == Parameter::Slot)
            parameter = bytes[7];

        juce::MemoryBlock data;
        if (rule.dataSize > 0)
        {
            if (rule.packed)
            {
                // Passes everything from dataOffset to the end of the message; unpack7 stops once
                // dataSize bytes are made.
                data = unpack7(bytes + rule.dataOffset, length - rule.dataOffset, rule.dataSize);
            }
            else
            {
                // The minimum length already guarantees these indexes, since for unpacked rules it
                // equals dataOffset + dataSize + 1.
                data.setSize(rule.dataSize);
                for (size_t i = 0; i < rule.dataSize; ++i)
                    data[i] = (char) (bytes[rule.dataOffset + i] & 0x7F);
            }
        }
        return AnalyzedInformation(rule.kind, parameter, std::move(data));
    }
    // Reached only for a function that no rule lists.
    return AnalyzedInformation::none();
}
} // namespace SysEx
} // namespace x52718_midi
