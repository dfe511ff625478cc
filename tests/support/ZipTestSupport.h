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
};

juce::MemoryBlock bytesOf(const juce::String& text);
// MemoryBlock's operator== hands a null pointer to memcmp for empty blocks.
bool sameBytes(const juce::MemoryBlock& a, const juce::MemoryBlock& b);
juce::MemoryBlock deflateRaw(const juce::MemoryBlock& data);
juce::MemoryBlock buildZip(const std::vector<RawEntry>& entries, const std::string& comment = {});
bool writeBytes(const juce::File& file, const juce::MemoryBlock& bytes);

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
