#include "platform/DesktopChooserCommand.h"

#include "platform/EnvironmentValue.h"
#include "platform/ResolvedName.h"
#include "platform/UserConfigFolder.h"

#include <clocale>
#include <langinfo.h>
#include <unistd.h>

namespace platform
{
namespace
{
juce::File findExecutable(const juce::StringArray& directories, const juce::String& name)
{
    for (const auto& entry : directories)
    {
        // A leading "~" is the home folder, as the shell's search takes it (and as it always was).
        const auto expanded = withHomeFolder(entry);
        if (! expanded)
            continue;
        const auto& directory = *expanded;
        // An empty entry of PATH is the current folder: the shell's rule, not one to follow here.
        if (! directory.startsWithChar('/'))
            continue;
        // The program exec would run: a ".." in the entry goes up from where the links before it
        // lead, not from the entry's text.
        const auto candidate = resolveName((directory + "/" + name).toStdString()).file;
        if (candidate && candidate->existsAsFile() && access(candidate->getFullPathName().toRawUTF8(), X_OK) == 0)
            return *candidate;
    }
    return {};
}

// Whether the locale that the environment names (LC_ALL, LC_CTYPE, LANG) is installed and of
// the UTF-8 character set: what a program started with this environment gets.
bool environmentLocaleIsUtf8()
{
    const locale_t locale = newlocale(LC_CTYPE_MASK, "", (locale_t) nullptr);
    if (locale == (locale_t) nullptr)
        return false;
    const bool utf8 = juce::String(nl_langinfo_l(CODESET, locale)) == "UTF-8";
    freelocale(locale);
    return utf8;
}
} // namespace

std::optional<DesktopChooserCommand> DesktopChooserCommand::find(const juce::String& searchPath, bool kdeSession)
{
    const auto directories = juce::StringArray::fromTokens(searchPath, ":", "");
    const auto zenity = findExecutable(directories, "zenity");
    const auto kdialog = findExecutable(directories, "kdialog");
    if (kdialog != juce::File() && (kdeSession || zenity == juce::File()))
        return DesktopChooserCommand(Program::kdialog, kdialog);
    if (zenity != juce::File())
        return DesktopChooserCommand(Program::zenity, zenity);
    return std::nullopt;
}

std::optional<DesktopChooserCommand> DesktopChooserCommand::findForThisSession()
{
    // A folder on PATH whose name is not UTF-8 (a Latin-1 ~/bin, say) is passed over, not the others.
    return find(EnvironmentValue("PATH").textEntries(':').joinIntoString(":"),
                EnvironmentValue("KDE_FULL_SESSION").textOrEmpty().equalsIgnoreCase("true"));
}

DesktopChooserCommand::DesktopChooserCommand(Program programToRun, const juce::File& executableFile)
    : program(programToRun), executable(executableFile)
{
}

juce::StringPairArray DesktopChooserCommand::environmentChanges() const
{
    juce::StringPairArray changes;
    // C.UTF-8 is part of the C library, so it is there wherever the named locale is not.
    if (program == Program::zenity && ! environmentLocaleIsUtf8())
        changes.set("LC_ALL", "C.UTF-8");
    return changes;
}

juce::StringArray DesktopChooserCommand::arguments(const Request& request) const
{
    juce::StringArray arguments { executable.getFullPathName() };
    const juce::String parent = request.parentWindow != 0 ? juce::String(request.parentWindow) : juce::String();

    if (program == Program::kdialog)
    {
        if (request.title.isNotEmpty())
            arguments.add("--title=" + request.title);
        if (parent.isNotEmpty())
            arguments.addArray({ "--attach", parent });
        arguments.add(request.save ? "--getsavefilename" : "--getopenfilename");
        arguments.add(request.startFolder.getFullPathName());
        arguments.add("(" + request.patterns.replaceCharacter(';', ' ') + ")");
        return arguments;
    }

    // zenity starts in its working folder.
    arguments.add("--file-selection");
    if (request.save)
        arguments.addArray({ "--save", "--confirm-overwrite" });
    if (request.title.isNotEmpty())
        arguments.add("--title=" + request.title);
    if (request.patterns.isNotEmpty() && request.patterns != "*" && request.patterns != "*.*")
        arguments.add("--file-filter=" + juce::StringArray::fromTokens(request.patterns, ";,|", "\"").joinIntoString(" "));
    // zenity 3.44 reads no WINDOWID: the parent is named, and the modal hint asks the window
    // manager to keep the chooser above it.
    if (parent.isNotEmpty())
        arguments.addArray({ "--attach=" + parent, "--modal" });
    return arguments;
}
} // namespace platform
