/*
 * Checks how the desktop chooser command is found and run. find searches a PATH-style string for
 * zenity or kdialog and picks one by session. arguments builds the argument list the chosen
 * program gets for a request, and environmentChanges gives the variables to set before starting
 * it. Each test runs a table of cases in a loop, streaming the case's path or expected arguments
 * into failures so the failing row can be told apart. Files and variables live in a scoped
 * temporary folder or scoped environment values, so nothing outlives a test.
 */
#include "platform/DesktopChooserCommand.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Command = platform::DesktopChooserCommand;

// A folder holding executables of the given names.
juce::File folderWith(const svtn_test::ScopedTempFolder& root, const juce::String& name,
                      std::initializer_list<const char*> programs)
{
    // The folder is made before the programs are written into it, parents included, so a name with
    // slashes such as "opt/real/bin" works under root.
    const auto folder = root.file(name);
    folder.createDirectory();
    for (const auto* program : programs)
    {
        const auto file = folder.getChildFile(program);
        // Only the file's presence and execute bit matter to the search; these tests never run the
        // script body.
        file.replaceWithText("#!/bin/sh\n");
        file.setExecutePermission(true);
    }
    return folder;
}

TEST(DesktopChooserCommand, IsFoundOnThePathByTheFrameworksRule)
{
    svtn_test::ScopedTempFolder root;
    // Each folder holds one program or neither, so the cases can put one, both or none on the
    // path, in either order.
    const auto zenityOnly = folderWith(root, "zenity-only", { "zenity" });
    const auto kdialogOnly = folderWith(root, "kdialog-only", { "kdialog" });
    const auto neither = folderWith(root, "neither", { "xmessage" });
    // Not programs: a file that cannot be run and a folder of that name.
    const auto notRunnable = root.file("not-runnable");
    // This zenity has no execute bit, and the kdialog below is a directory; the case listing them
    // expects nothing found, so the search must pass over both.
    notRunnable.getChildFile("zenity").create();
    root.file("a-folder").getChildFile("kdialog").createDirectory();

    // opt/link -> real/inner: exec takes opt/link/../bin as opt/real/bin, the text as opt/bin.
    const auto execMeans = folderWith(root, "opt/real/bin", { "zenity" });
    // A second zenity in opt/bin: a search that collapsed "link/.." as text would find this one
    // instead of the one in opt/real/bin, failing the link case.
    folderWith(root, "opt/bin", { "zenity" });
    root.file("opt/real/inner").createDirectory();
    // The link is made at opt/link and points to opt/real/inner, so opt/link/.. is opt/real to the
    // kernel.
    root.file("opt/real/inner").createSymbolicLink(root.file("opt/link"), false);
    // HOME is the root so "~/kdialog-only" expands to the folder made above; the old value comes
    // back when the test ends.
    const svtn_test::ScopedEnvironment home("HOME", root.get().getFullPathName().toRawUTF8());

    // Zenity's folder comes first, yet the KDE case expects kdialog: when both are present, the
    // session decides, not the order.
    const auto both = zenityOnly.getFullPathName() + ":" + kdialogOnly.getFullPathName();
    struct Case
    {
        juce::String path;
        bool kdeSession;
        std::optional<Command::Program> expected;
        juce::File expectedExecutable;
    };
    const Case cases[] = {
        { both, false, Command::Program::zenity, zenityOnly.getChildFile("zenity") },
        { both, true, Command::Program::kdialog, kdialogOnly.getChildFile("kdialog") },
        { kdialogOnly.getFullPathName(), false, Command::Program::kdialog, kdialogOnly.getChildFile("kdialog") },
        { zenityOnly.getFullPathName(), true, Command::Program::zenity, zenityOnly.getChildFile("zenity") },
        { neither.getFullPathName() + "::" + notRunnable.getFullPathName() + ":" + root.file("a-folder").getFullPathName(),
          false,
          std::nullopt,
          {} },
        { "", false, std::nullopt, {} },
        { root.get().getFullPathName() + "/opt/link/../bin", false, Command::Program::zenity, execMeans.getChildFile("zenity") },
        // A leading "~" is the home folder, as the shell's search takes it.
        { "~/kdialog-only", false, Command::Program::kdialog, kdialogOnly.getChildFile("kdialog") },
    };
    for (const auto& each : cases)
    {
        // When no entry holds a runnable program, find returns an empty optional, and the check
        // below stops before it could be dereferenced.
        const auto found = Command::find(each.path, each.kdeSession);
        ASSERT_EQ(found.has_value(), each.expected.has_value()) << each.path;
        if (found)
        {
            EXPECT_EQ(found->getProgram(), *each.expected) << each.path;
            // An empty request is enough to read the first argument, the executable's full path as
            // found, e.g. root/opt/real/bin/zenity for the link case.
            EXPECT_EQ(found->arguments({})[0], each.expectedExecutable.getFullPathName()) << each.path;
        }
    }
}

TEST(DesktopChooserCommand, ArgumentsNameTheKindTheTitleThePatternsAndTheParentAsTheyStand)
{
    const juce::File home("/home/someone");
    // Quotes, an asterisk and $HOME in the title show that it reaches the program unchanged, as
    // one argument and not as shell text.
    const auto japanese = juce::String::fromUTF8("ライブラリを開く \"*\" $HOME");
    struct Case
    {
        Command::Program program;
        Command::Request request;
        juce::StringArray expected;
    };
    // A request holds title, patterns, save flag, parent window id and start folder; a zero id
    // drops the attach options, and only kdialog receives the folder.
    const Case cases[] = {
        { Command::Program::zenity, { japanese, "*.svtnlib", false, 4194308, home }, { "/bin/zenity", "--file-selection", "--title=" + japanese, "--file-filter=*.svtnlib", "--attach=4194308", "--modal" } },
        { Command::Program::zenity, { "Save Library", "*.svtnlib", true, 77, home }, { "/bin/zenity", "--file-selection", "--save", "--confirm-overwrite", "--title=Save Library", "--file-filter=*.svtnlib", "--attach=77", "--modal" } },
        // Several patterns; no filter for every file; no parent.
        { Command::Program::zenity, { "Import", "*.scl;*.kbm", false, 0, home }, { "/bin/zenity", "--file-selection", "--title=Import", "--file-filter=*.scl *.kbm" } },
        { Command::Program::zenity, { "", "*", false, 0, home }, { "/bin/zenity", "--file-selection" } },
        { Command::Program::kdialog, { japanese, "*.scl;*.kbm", false, 4194308, home }, { "/bin/kdialog", "--title=" + japanese, "--attach", "4194308", "--getopenfilename", "/home/someone", "(*.scl *.kbm)" } },
        { Command::Program::kdialog, { "Save Program", "*.svtnprog", true, 0, home }, { "/bin/kdialog", "--title=Save Program", "--getsavefilename", "/home/someone", "(*.svtnprog)" } },
    };
    for (const auto& each : cases)
    {
        // The executable is given directly, so no search or files are needed; its path returns as
        // the first argument.
        const Command command(each.program, juce::File(each.program == Command::Program::zenity ? "/bin/zenity" : "/bin/kdialog"));
        EXPECT_EQ(command.arguments(each.request), each.expected) << each.expected.joinIntoString(" ");
    }
}

TEST(DesktopChooserCommand, ZenityRunsInAUtf8LocaleWhereTheEnvironmentsLocaleIsNotOne)
{
    const Command zenity(Command::Program::zenity, juce::File("/bin/zenity"));
    const Command kdialog(Command::Program::kdialog, juce::File("/bin/kdialog"));
    struct Case
    {
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        juce::String expected;
    };
    const Case cases[] = {
        // A locale that is not installed falls back to ASCII, which takes no Japanese title.
        { nullptr, nullptr, "xx_XX.UTF-8", "C.UTF-8" },
        { "C", nullptr, "C.UTF-8", "C.UTF-8" },
        { "C.UTF-8", nullptr, "xx_XX.UTF-8", "" },
        { nullptr, "C.UTF-8", "xx_XX.UTF-8", "" },
    };
    for (const auto& each : cases)
    {
        // Each variable is set for this case only, with nullptr leaving it unset, and is restored
        // when the iteration ends.
        const svtn_test::ScopedEnvironment lcAll("LC_ALL", each.lcAll);
        const svtn_test::ScopedEnvironment lcCtype("LC_CTYPE", each.lcCtype);
        const svtn_test::ScopedEnvironment lang("LANG", each.lang);
        // Zenity gets LC_ALL=C.UTF-8 only when the character locale in effect is not UTF-8; LC_ALL
        // outranks LC_CTYPE and LANG, so LC_ALL=C overrides a UTF-8 LANG.
        const auto changes = zenity.environmentChanges();
        EXPECT_EQ(changes.getValue("LC_ALL", ""), each.expected) << each.lang;
        EXPECT_EQ(changes.size(), each.expected.isEmpty() ? 0 : 1) << each.lang;
        // kdialog gets no change whatever the locale.
        EXPECT_EQ(kdialog.environmentChanges().size(), 0);
    }
}
} // namespace
