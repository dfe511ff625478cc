#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace platform
{
// The desktop's own file chooser program (zenity or kdialog) and the command line that asks it
// for one file. Which one follows the framework's rule: kdialog on a KDE session or where zenity
// is missing, else zenity.
class DesktopChooserCommand
{
public:
    enum class Program
    {
        zenity,
        kdialog,
    };

    struct Request
    {
        juce::String title;
        // Wildcards separated by ";", such as "*.scl;*.kbm".
        juce::String patterns;
        // A file to write: the chooser asks before an existing file is chosen.
        bool save = false;
        // The X window the chooser belongs to; 0 for none.
        juce::uint64 parentWindow = 0;
        juce::File startFolder;
    };

    // The chooser found on searchPath (directories separated by ":", as PATH), by the rule
    // above; none when neither program is there.
    static std::optional<DesktopChooserCommand> find(const juce::String& searchPath, bool kdeSession);

    // The same for this process: its PATH and whether KDE_FULL_SESSION says it is a KDE session.
    static std::optional<DesktopChooserCommand> findForThisSession();

    DesktopChooserCommand(Program program, const juce::File& executable);

    // The whole command line, the program's path first. Each text is one argument as it stands:
    // nothing goes through a shell.
    juce::StringArray arguments(const Request& request) const;

    // What the program needs in its environment beyond the application's. zenity refuses a
    // title that the character set of its locale cannot hold (status 255, on every call), so it
    // runs in a UTF-8 locale where the locale of the application's environment is not one (not
    // installed, or of another character set).
    juce::StringPairArray environmentChanges() const;

    // The status with which the program says that the user cancelled: 1 for both.
    static constexpr int cancelStatus = 1;

    Program getProgram() const { return program; }

private:
    Program program;
    juce::File executable;
};
} // namespace platform
