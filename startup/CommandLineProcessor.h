#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace x52718_application
{
class ApplicationStartupProcess;

// A start's arguments as the system gave them, and the working folder a relative name is
// relative to. Both are bytes, which need not be UTF-8 text: each argument stays one name,
// whatever quotes, blanks or newlines it holds.
struct StartArguments
{
    std::vector<std::string> arguments; // without the program's own name
    std::string workingFolder;          // empty when it could not be read

    // This process's: argv (argc entries, the program's name first) and its working folder.
    static StartArguments of(int argc, const char* const* argv);

    // The list a later start hands to the running instance (the working folder first), and back.
    std::vector<std::string> toList() const;
    static StartArguments fromList(const std::vector<std::string>& list);
};

// Opens the first library, program or preset-library file named in a start's arguments, at
// start or handed over by a later start. Lives for one call. Message thread only; the caller
// waits until no modal dialog is open (x52718_application::CommandLineQueue).
class CommandLineProcessor
{
public:
    explicit CommandLineProcessor(ApplicationStartupProcess* process) : startupProcess(process) {}
    virtual ~CommandLineProcessor() = default;

    // Before "--", an argument that starts with "-" is an option and skipped ("-NS..." with the
    // argument after it). Handles the first argument with one of the three document extensions
    // (any letter case) and ignores the rest. A relative name is joined to the start's working
    // folder, and the name is then taken as the system takes it (platform::resolveName): a name
    // that leads to no folder or is not UTF-8 text once resolved, or a relative one where the
    // working folder is unknown, cannot be opened: the read alert names it, escaped.
    void process(const StartArguments& start);

    ApplicationStartupProcess* startupProcess; // not owned
};
} // namespace x52718_application
