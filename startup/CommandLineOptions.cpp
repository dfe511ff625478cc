#include "startup/CommandLineOptions.h"

#include "base/Utf8Text.h"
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

juce::String shown(const std::string& bytes)
{
    return data::utf8::readable(bytes.data(), bytes.size());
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

CommandLineOptions::Outcome CommandLineOptions::check(const std::vector<std::string>& arguments,
                                                      const platform::EnvironmentValue& midiBackendChoice)
{
    // "--" ends the options: what follows is a file, also when its name starts with "-".
    std::vector<std::string> options;
    for (const auto& argument : arguments)
    {
        if (argument == "--")
            break;
        options.push_back(argument);
    }
    for (const auto& argument : options)
    {
        if (argument == "--help" || argument == "-h")
            return endWith(0, usage(), {});
        if (argument == "--version")
            return endWith(0, juce::String("sorvatone Patch Archive ") + JUCE_APPLICATION_VERSION_STRING + "\n", {});
    }
    for (const auto& argument : options)
        if (argument.rfind('-', 0) == 0)
            return endWith(2, {}, juce::String(programName) + ": unknown option \"" + shown(argument) + "\"\n" + usage());

    if (midiBackendChoice.isSet())
    {
        // The backend reads the variable again later and takes it as text.
        const auto problem = midiBackendChoice.isText()
                                 ? platform::MidiBackend::checkChoice(midiBackendChoice.textOrEmpty())
                                 : "\"" + midiBackendChoice.shown() + "\" is not UTF-8 text";
        if (problem.isNotEmpty())
            return endWith(2, {}, juce::String(programName) + ": SVTN_MIDI_BACKEND: " + problem + "\n");
    }
    return {};
}
} // namespace x52718_application
