#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

// Hand-built zip archives (hostile ones included) and helpers that run the independent tools.
namespace files_test
{
struct RawEntry
{
    std::string name;
    juce::MemoryBlock data;
    bool deflate = true;
    bool alreadyDeflated = false;              // data is a raw deflate stream, written as it is
    juce::int64 declaredUncompressedSize = -1; // -1: the true size
    juce::int64 declaredCompressedSize = -1;
    juce::int64 localHeaderOffset = -1;        // -1: where the entry is written
    bool writeLocalEntry = true;               // false: only a directory record (shares data)
    juce::int64 declaredChecksum = -1;         // -1: the CRC-32 of data
};

juce::MemoryBlock bytesOf(const juce::String& text);
// MemoryBlock's operator== hands a null pointer to memcmp for empty blocks.
bool sameBytes(const juce::MemoryBlock& a, const juce::MemoryBlock& b);
juce::MemoryBlock deflateRaw(const juce::MemoryBlock& data);
juce::MemoryBlock buildZip(const std::vector<RawEntry>& entries, const std::string& comment = {});
bool writeBytes(const juce::File& file, const juce::MemoryBlock& bytes);
// Flips the lowest bit of the middle byte of the stored bytes of the entry of this name, as a
// failing disk or a broken copy would; false when the archive's directory does not name it.
bool flipBitInEntry(juce::MemoryBlock& zip, const std::string& name);

// Shapes whose work once grew faster than their bytes.
// A program's information document of count empty elements named n<first>, n<first + 1>, …
juce::MemoryBlock informationOfDistinctNames(int first, int count);
// A raw deflate stream of empty stored blocks, of about streamBytes, that inflates to tail.
juce::MemoryBlock emptyBlocksThen(size_t streamBytes, const std::string& tail);
// Directory records that all point at one local entry at offset 0 (so they go first in the
// archive): the first, named firstName, writes the raw deflate stream, the others (E1, E2, …)
// only name it; each declares the uncompressed size given for it, and the CRC-32 of that much of
// what the stream inflates to.
std::vector<RawEntry> recordsSharingOneStream(const juce::MemoryBlock& stream, const std::string& firstName,
                                              const std::vector<juce::int64>& declaredSizes);

struct ProcessResult
{
    int exitCode = -1;
    juce::String output;
};

// Runs a program with its arguments and collects its output (stdout and stderr).
ProcessResult run(const juce::StringArray& command, int timeoutMs = 60000);
// Runs a Python 3 script given as text; its arguments follow.
ProcessResult runPython(const juce::String& script, const juce::StringArray& args = {});
} // namespace files_test
