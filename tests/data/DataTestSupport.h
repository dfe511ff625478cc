/*
 * Shared helpers for the data tests: a reference digest from the system md5sum tool, building and
 * printing byte blocks, reading and writing little-endian 32-bit words at an offset, cutting a
 * serialized container to a prefix, and capturing standard output through gtest.
 */
#pragma once

#include "data/SerializedData.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstring>
#include <string>
#include <vector>

namespace data_test
{
// The digest md5sum prints for these bytes, computed by the system tool on a temporary file.
inline std::string md5sumOf(const void* bytes, size_t size)
{
    svtn_test::ScopedTempFolder folder;
    const auto file = folder.file("bytes.bin");
    // replaceWithData deletes the file for no bytes, so an empty file is created explicitly.
    if (! (size == 0 ? file.create().wasOk() : file.replaceWithData(bytes, size)))
        return "cannot write";

    juce::ChildProcess process;
    // If md5sum cannot be started, the returned message cannot equal a hex digest, so a comparison
    // fails instead of the test stopping.
    if (! process.start(juce::StringArray { "md5sum", file.getFullPathName() }))
        return "cannot run md5sum";
    const auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish(10000);
    // md5sum prints the digest and then the file name; the text before the first space is the
    // digest.
    return output.upToFirstOccurrenceOf(" ", false, false).toStdString();
}

inline juce::MemoryBlock bytesOf(const std::vector<int>& values)
{
    juce::MemoryBlock block;
    for (auto v : values)
    {
        const auto byte = static_cast<juce::uint8>(v);
        block.append(&byte, 1);
    }
    return block;
}

inline std::string hexOf(const juce::MemoryBlock& block)
{
    return juce::String::toHexString(block.getData(), (int) block.getSize(), 0).toStdString();
}

inline juce::uint32 readUint32(const juce::MemoryBlock& block, size_t offset)
{
    const auto* b = static_cast<const juce::uint8*>(block.getData()) + offset;
    // Little-endian: bytes 01 02 03 04 read as 0x04030201. The caller keeps offset + 4 within the
    // block; nothing here checks it.
    return juce::uint32(b[0]) | (juce::uint32(b[1]) << 8) | (juce::uint32(b[2]) << 16) | (juce::uint32(b[3]) << 24);
}

inline void writeUint32(juce::MemoryBlock& block, size_t offset, juce::uint32 value)
{
    // Least significant byte first, the inverse of readUint32.
    auto* b = static_cast<juce::uint8*>(block.getData()) + offset;
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<juce::uint8>(value >> (8 * i));
}

inline data::SerializedData prefixOf(const data::SerializedData& source, size_t length)
{
    // Copies the first length bytes; length must not exceed the source's size.
    return data::SerializedData(juce::MemoryBlock(source.block.getData(), length));
}

// Captures what a call prints to standard output.
class StdoutCapture
{
public:
    StdoutCapture() { testing::internal::CaptureStdout(); }
    // Ends the capture the constructor began and returns everything printed since.
    std::string text() { return testing::internal::GetCapturedStdout(); }
};
} // namespace data_test
