/*
 * Runs CommandLineOptions::check over a table of argument lists and SVTN_MIDI_BACKEND values,
 * checking whether the application starts, its exit status, and what text reaches standard output
 * and standard error. Each case sets the variable for its own scope and hands check the value read
 * back through platform::EnvironmentValue. In the table, help and version end with status 0 and no
 * start, while an unknown option or backend value ends with status 2 and a message on standard
 * error.
 */
#include "startup/CommandLineOptions.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace
{
using x52718_application::CommandLineOptions;

// Help and version win over any file name beside them and over a wrong backend value, and "--"
// makes every later argument a file name.
TEST(CommandLineOptions, HelpAndVersionPrintAndEndMistakesEndWithAMessageFilesStart)
{
    struct Case
    {
        std::vector<const char*> arguments;
        const char* backend; // nullptr: not set
        bool starts;
        int status;
        const char* outputHas; // on standard output, else nothing there
        const char* errorHas;  // on standard error, else nothing there
    };
    const Case cases[] = {
        { {}, nullptr, true, 0, nullptr, nullptr },
        { { "/home/a/My Library.svtnlib" }, "alsa", true, 0, nullptr, nullptr },
        { { "a.svtnlib" }, "", true, 0, nullptr, nullptr },
        { {}, "virtual", true, 0, nullptr, nullptr },
        { {}, "socket:/tmp/s.sock", true, 0, nullptr, nullptr },
        { { "--help" }, nullptr, false, 0, "usage: sorvatone-patch-archive [FILE]", nullptr },
        { { "-h" }, nullptr, false, 0, "SVTN_MIDI_BACKEND", nullptr },
        { { "a.svtnlib", "--version" }, nullptr, false, 0, "sorvatone Patch Archive " JUCE_APPLICATION_VERSION_STRING "\n", nullptr },
        // Asked-for information wins over a wrong environment: it starts nothing.
        { { "--version" }, "bogus", false, 0, "sorvatone Patch Archive", nullptr },
        { { "--verbose" }, nullptr, false, 2, nullptr, "unknown option \"--verbose\"" },
        { { "a.svtnlib", "-NSDocumentRevisionsDebugMode", "YES" }, nullptr, false, 2, nullptr, "unknown option" },
        { { "-" }, nullptr, false, 2, nullptr, "usage:" },
        // "--" ends the options: a file's name may then start with "-", or be an option's.
        { { "--", "-a.svtnlib" }, nullptr, true, 0, nullptr, nullptr },
        { { "--", "--help" }, nullptr, true, 0, nullptr, nullptr },
        { { "-x", "--", "a.svtnlib" }, nullptr, false, 2, nullptr, "unknown option \"-x\"" },
        { {}, "ALSA", false, 2, nullptr, "SVTN_MIDI_BACKEND: unknown value \"ALSA\"; use alsa, virtual or socket:PATH" },
        { {}, "socket", false, 2, nullptr, "unknown value" },
        { {}, "socket:", false, 2, nullptr, "needs the socket's path" },
        // Bytes that are not UTF-8: a file starts (and is refused when it is opened); an option
        // or a backend is named escaped.
        { { "caf\xe9.svtnlib" }, nullptr, true, 0, nullptr, nullptr },
        { { "--", "-\xe9" }, nullptr, true, 0, nullptr, nullptr },
        { { "--caf\xe9" }, nullptr, false, 2, nullptr, "unknown option \"--caf\\xE9\"" },
        { {}, "socket:/tmp/\xe0 ", false, 2, nullptr, "SVTN_MIDI_BACKEND: \"socket:/tmp/\\xE0 \" is not UTF-8 text" },
    };
    for (const auto& c : cases)
    {
        // The table's C strings become the std::string vector that check and the trace take.
        std::vector<std::string> arguments(c.arguments.begin(), c.arguments.end());
        // Names the failing case by its arguments and backend value, since every case shares the
        // same expectations.
        SCOPED_TRACE(::testing::PrintToString(arguments) + " / " + (c.backend != nullptr ? c.backend : "(unset)"));

        // Set, or left unset for nullptr, only for this iteration's scope, so no case sees
        // another's value.
        const svtn_test::ScopedEnvironment backend("SVTN_MIDI_BACKEND", c.backend);
        // The value goes through the environment rather than straight from the table, so an empty
        // but set value ("") is read as it would be at start-up.
        const auto outcome = CommandLineOptions::check(arguments, platform::EnvironmentValue("SVTN_MIDI_BACKEND"));
        EXPECT_EQ(outcome.startApplication, c.starts);
        EXPECT_EQ(outcome.exitStatus, c.status);
        // A substring check; without one the stream must stay empty, and its text is printed when
        // it does not.
        if (c.outputHas != nullptr)
            EXPECT_TRUE(outcome.standardOutput.contains(c.outputHas)) << outcome.standardOutput;
        else
            EXPECT_TRUE(outcome.standardOutput.isEmpty()) << outcome.standardOutput;
        if (c.errorHas != nullptr)
            EXPECT_TRUE(outcome.standardError.contains(c.errorHas)) << outcome.standardError;
        else
            EXPECT_TRUE(outcome.standardError.isEmpty()) << outcome.standardError;
    }
}
} // namespace
