#pragma once

#include "platform/EnvironmentValue.h"

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace x52718_application
{
// What a start does with its arguments and environment before the application (and its window)
// exists: --help and --version print and end; an option the application does not know, or an
// unknown MIDI backend choice, ends the start with a message instead of being ignored.
class CommandLineOptions
{
public:
    struct Outcome
    {
        bool startApplication = true;
        int exitStatus = 0;
        juce::String standardOutput;
        juce::String standardError;
    };

    // arguments: the command line without the program's own name, as the system gave it (bytes
    // that need not be UTF-8). midiBackendChoice: SVTN_MIDI_BACKEND; a value that is not UTF-8 is
    // refused, shown escaped.
    static Outcome check(const std::vector<std::string>& arguments, const platform::EnvironmentValue& midiBackendChoice);

    static juce::String usage();
};
} // namespace x52718_application
