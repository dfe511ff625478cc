#include "startup/CommandLineOptions.h"
#include "startup/CommandLineProcessor.h"
#include "startup/sorvatoneLibrarianApplication.h"
#include "platform/DisplayConnection.h"
#include "platform/TerminationSignals.h"

#include <cstdio>

// Before the framework starts any thread.
static const bool terminationSignalsBlocked = platform::blockTerminationSignals();

// The arguments, kept as the bytes they are until a name is opened.
static x52718_application::StartArguments startArguments;

static juce::JUCEApplicationBase* createApplication()
{
    return new sorvatoneLibrarianApplication(startArguments);
}

int main(int argc, char* argv[])
{
    startArguments = x52718_application::StartArguments::of(argc, argv);

    // --help, --version and mistakes are answered before anything of the desktop starts.
    const auto outcome = x52718_application::CommandLineOptions::check(startArguments.arguments,
                                                                       platform::EnvironmentValue("SVTN_MIDI_BACKEND"));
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

    // The framework copies its arguments into text unchecked (and would join and split them
    // again): it is given none, and a program name of its own.
    const char* frameworkArguments[] = { "sorvatone-patch-archive", nullptr };
    juce::JUCEApplicationBase::createInstance = &createApplication;
    return juce::JUCEApplicationBase::main(1, frameworkArguments);
}
