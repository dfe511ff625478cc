#include "startup/CommandLineOptions.h"
#include "startup/sorvatoneLibrarianApplication.h"
#include "platform/DisplayConnection.h"
#include "platform/TerminationSignals.h"

#include <cstdio>
#include <cstdlib>

// Before the framework starts any thread.
static const bool terminationSignalsBlocked = platform::blockTerminationSignals();

static juce::JUCEApplicationBase* createApplication()
{
    return new sorvatoneLibrarianApplication();
}

int main(int argc, char* argv[])
{
    // --help, --version and mistakes are answered before anything of the desktop starts.
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add(juce::String::fromUTF8(argv[i]));
    const auto outcome = x52718_application::CommandLineOptions::check(arguments, std::getenv("SVTN_MIDI_BACKEND"));
    if (! outcome.startApplication)
    {
        std::fputs(outcome.standardOutput.toRawUTF8(), stdout);
        std::fputs(outcome.standardError.toRawUTF8(), stderr);
        return outcome.exitStatus;
    }

    const auto displayProblem = platform::checkDisplayConnection();
    if (displayProblem.isNotEmpty())
    {
        std::fprintf(stderr, "sorvatone-patch-archive: %s\n", displayProblem.toRawUTF8());
        return 1;
    }

    juce::JUCEApplicationBase::createInstance = &createApplication;
    return juce::JUCEApplicationBase::main(argc, const_cast<const char**>(argv));
}
