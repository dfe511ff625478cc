#include "startup/CommandLineOptions.h"

#include "platform/MidiBackend.h"

namespace x52718_application
{
namespace
{
constexpr const char* programName = "sorvatone-patch-archive";

CommandLineOptions::Outcome endWith(int status, const juce::String& output, const juce::String& error)
{
    return { false, status, output, error };
}
} // namespace

juce::String CommandLineOptions::usage()
{
    return juce::String("usage: ") + programName + " [FILE]\n"
         + "       " + programName + " --help | --version\n"
         + "\n"
         + "sorvatone Patch Archive, the librarian of the VELK sorvatone synthesizer. FILE opens at\n"
         + "start: a library (.svtnlib), a program (.svtnprog) or a preset library (.svtnpreset). When\n"
         + "the application already runs, the file opens there. After \"--\", a name that starts\n"
         + "with \"-\" is a file too.\n"
         + "\n"
         + "Environment:\n"
         + "  SVTN_MIDI_BACKEND   alsa (the default), virtual, or socket:PATH for the simulated\n"
         + "                      instrument program listening at PATH\n";
}

CommandLineOptions::Outcome CommandLineOptions::check(const juce::StringArray& arguments, const char* midiBackendChoice)
{
    // "--" ends the options: what follows is a file, also when its name starts with "-".
    juce::StringArray options;
    for (const auto& argument : arguments)
    {
        if (argument == "--")
            break;
        options.add(argument);
    }
    for (const auto& argument : options)
    {
        if (argument == "--help" || argument == "-h")
            return endWith(0, usage(), {});
        if (argument == "--version")
            return endWith(0, juce::String("sorvatone Patch Archive ") + JUCE_APPLICATION_VERSION_STRING + "\n", {});
    }
    for (const auto& argument : options)
        if (argument.startsWith("-"))
            return endWith(2, {}, juce::String(programName) + ": unknown option \"" + argument + "\"\n" + usage());

    if (midiBackendChoice != nullptr)
    {
        const auto problem = platform::MidiBackend::checkChoice(juce::String::fromUTF8(midiBackendChoice));
        if (problem.isNotEmpty())
            return endWith(2, {}, juce::String(programName) + ": SVTN_MIDI_BACKEND: " + problem + "\n");
    }
    return {};
}
} // namespace x52718_application
