#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Every reader of outside bytes as a fuzz target: a function that takes any bytes, must not
// crash, hang or leak, and stops the process (abort) when a property it checks fails. Each
// target's name is the name of its folder in corpus/.
namespace fuzz
{
using TargetFunction = int (*)(const uint8_t* data, size_t size);

struct Target
{
    const char* name;
    TargetFunction run;
};

const std::vector<Target>& targets();
const Target* findTarget(const juce::String& name);

// Gives the process a home and a scratch folder of its own, so that the preferences and the
// preset folder the targets touch are never the user's. Call once before any target; returns the
// folder, which the caller may remove at the end.
juce::File prepareProcess();

// The bytes written to a scratch file of the process (the same file on every call).
juce::File scratchFile(const uint8_t* data, size_t size, const char* extension);

// Stops the process with the message when a checked property fails.
void require(bool condition, const char* message);

int xmlDocument(const uint8_t* data, size_t size);
int zipArchive(const uint8_t* data, size_t size);
int libraryFile(const uint8_t* data, size_t size);
int containerFile(const uint8_t* data, size_t size);
int sectionedRecord(const uint8_t* data, size_t size);
int preferencesFile(const uint8_t* data, size_t size);
int presetIndex(const uint8_t* data, size_t size);
int presetFolder(const uint8_t* data, size_t size);
int olderEditorFile(const uint8_t* data, size_t size);
int midiStream(const uint8_t* data, size_t size);
int sysExReply(const uint8_t* data, size_t size);
int clipboardText(const uint8_t* data, size_t size);
int scalaFile(const uint8_t* data, size_t size);
} // namespace fuzz
