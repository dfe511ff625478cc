#pragma once

#include <juce_core/juce_core.h>

namespace x52718_application
{
class ApplicationStartupProcess;

// Opens the first library, program or preset-library file named on a command line, or in the
// list of documents a second start hands over. Lives for one call. Message thread only.
class CommandLineProcessor
{
public:
    explicit CommandLineProcessor(ApplicationStartupProcess* process) : startupProcess(process) {}
    virtual ~CommandLineProcessor() = default;

    // Nothing while a modal dialog is open. Otherwise handles the first token with one of the
    // three document extensions (any letter case) and ignores the rest of the line.
    void process(const juce::String& commandLine);

    // Blank-separated tokens; a double quote turns quoting on or off and is dropped, and a
    // quoted run (blanks included) continues the current token. A blank outside quotes ends a
    // token even when it is empty; a closing quote ends one too.
    static juce::StringArray tokenize(const juce::String& commandLine);

    ApplicationStartupProcess* startupProcess; // not owned
};
} // namespace x52718_application
