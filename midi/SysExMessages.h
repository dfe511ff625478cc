#pragma once

#include "data/TuningKind.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

// The instrument's system-exclusive vocabulary: the maker header, the messages this system
// sends, the 7-bit packing of program and global data, and the classification of replies.
namespace x52718_midi
{
class AnalyzedInformation;

namespace SysEx
{
constexpr uint8_t start = 0xF0;
constexpr uint8_t end = 0xF7;
constexpr uint8_t manufacturer = 0x7D;
constexpr uint8_t universalNonRealTime = 0x7E;
constexpr uint8_t formatNibble = 0x30;
constexpr int headerSize = 7;
constexpr uint8_t editBufferSlot = 0x7F;

constexpr int programDataSize = 448;
constexpr int packedProgramDataSize = 512;
constexpr int globalDataSize = 96;
constexpr int packedGlobalDataSize = 110;
constexpr int tuneScaleDataSize = 384;
constexpr int tuneOctDataSize = 36;
constexpr int favoriteOffsetInGlobalData = 64;
constexpr int favoriteSlotCount = 8;

// Function codes (byte 6 of the maker header).
enum Function : uint8_t
{
    GlobalDataDumpRequest = 0x0E,
    CurrentProgramDataDumpRequest = 0x10,
    TuneScaleDataDumpRequest = 0x14,
    TuneOctDataDumpRequest = 0x15,
    ProgramDataDumpRequest = 0x1C,
    Ack = 0x23,
    Nak = 0x24,
    WriteError = 0x26,
    CurrentProgramDataDump = 0x40,
    TuneScaleDataDump = 0x44,
    TuneOctDataDump = 0x45,
    ProgramDataDump = 0x4C,
    GlobalDataDump = 0x51
};

// Seven source bytes become one header byte (bit k = bit 7 of byte k) and the seven bytes
// with bit 7 cleared; a shorter last group works the same way.
juce::MemoryBlock pack7(const void* source, size_t size);
// Reverses pack7 until outputSize bytes are made or the packed bytes run out (missing bytes
// are 0); never reads past packedSize.
juce::MemoryBlock unpack7(const void* packed, size_t packedSize, size_t outputSize);

juce::MemoryBlock identityRequest();
juce::MemoryBlock globalDataDumpRequest(int channel, int familyCode);
juce::MemoryBlock programDataDumpRequest(int channel, int familyCode, int programNumber);
// A tuning's messages are one message over the kind; the two names of each are kept for the
// callers that name the kind.
juce::MemoryBlock tuneDataDumpRequest(x52718_data::TuneKind kind, int channel, int familyCode, int slot);
juce::MemoryBlock tuneScaleDataDumpRequest(int channel, int familyCode, int slot);
juce::MemoryBlock tuneOctDataDumpRequest(int channel, int familyCode, int slot);
// The data blocks are read for exactly their nominal size; a shorter block is padded with 0.
juce::MemoryBlock programDataDump(int channel, int familyCode, int programNumber, const juce::MemoryBlock& program);
juce::MemoryBlock currentProgramDataDump(int channel, int familyCode, const juce::MemoryBlock& program);
juce::MemoryBlock tuneDataDump(x52718_data::TuneKind kind, int channel, int familyCode, int slot, const juce::MemoryBlock& tuning);
juce::MemoryBlock tuneScaleDataDump(int channel, int familyCode, int slot, const juce::MemoryBlock& scale);
juce::MemoryBlock tuneOctDataDump(int channel, int familyCode, int slot, const juce::MemoryBlock& octave);
juce::MemoryBlock globalDataDump(int channel, int familyCode, const juce::MemoryBlock& global);
// Replies as the instrument sends them (used by the simulator-facing tests and tools).
juce::MemoryBlock shortMessage(int channel, int familyCode, uint8_t function);

// Classifies one whole system-exclusive message (byte 0 is F0) against the given family code.
AnalyzedInformation analyze(const uint8_t* bytes, size_t length, int familyCode);
} // namespace SysEx
} // namespace x52718_midi
