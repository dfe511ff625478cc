// Installs the built application into a temporary prefix, as "cmake --install" does for a user,
// and checks it with the desktop's own tools: the launcher entry is valid, the icon is there in
// the theme's sizes, and the desktop takes a library saved by the application for its own kind,
// to be opened with the application.
#include "data/LibraryData.h"
#include "files/LibraryFileWriter.h"
#include "tests/support/TestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
struct CommandResult
{
    int status = -1;
    juce::String output;
};

// Runs a shell command line (with its environment settings) and waits for it, bounded.
CommandResult run(const juce::String& commandLine)
{
    juce::ChildProcess process;
    if (! process.start(juce::StringArray { "/bin/sh", "-c", commandLine + " 2>&1" }))
        return {};
    CommandResult result;
    result.output = process.readAllProcessOutput();
    if (! process.waitForProcessToFinish(120000))
    {
        process.kill();
        result.output << "\n(ended after 120 s)";
        return result;
    }
    result.status = (int) process.getExitCode();
    return result;
}

juce::String quoted(const juce::File& file)
{
    return file.getFullPathName().quoted('\'');
}
} // namespace

TEST(DesktopInstall, InstalledFilesPassTheDesktopsChecksAndALibraryOpensWithTheApplication)
{
    svtn_test::ScopedTempFolder folder;
    const auto prefix = folder.file("prefix");
    const auto install = run(juce::String(SVTN_CMAKE_COMMAND).quoted('\'') + " --install " + juce::String(SVTN_BUILD_DIR).quoted('\'')
                             + " --prefix " + quoted(prefix));
    ASSERT_EQ(install.status, 0) << install.output;

    for (const auto* program : { "bin/sorvatone-patch-archive", "bin/sorvatone-simulator" })
        EXPECT_EQ(::access(prefix.getChildFile(program).getFullPathName().toRawUTF8(), X_OK), 0) << program;

    const auto share = prefix.getChildFile("share");
    for (const int size : { 16, 22, 24, 32, 48, 64, 128, 256, 512 })
    {
        const auto icon = share.getChildFile("icons/hicolor/" + juce::String(size) + "x" + juce::String(size)
                                             + "/apps/sorvatone-patch-archive.png");
        const auto image = juce::ImageFileFormat::loadFrom(icon);
        EXPECT_TRUE(image.isValid()) << icon.getFullPathName();
        EXPECT_EQ(image.getWidth(), size);
        EXPECT_EQ(image.getHeight(), size);
    }

    const auto desktopFile = share.getChildFile("applications/sorvatone-patch-archive.desktop");
    const auto validation = run("desktop-file-validate " + quoted(desktopFile));
    EXPECT_EQ(validation.status, 0) << validation.output;
    EXPECT_TRUE(validation.output.trim().isEmpty()) << validation.output;
    const auto entry = juce::StringArray::fromLines(desktopFile.loadFileAsString());
    // The installed program by its absolute path: the desktop finds it without PATH.
    const auto exec = "Exec=" + prefix.getChildFile("bin/sorvatone-patch-archive").getFullPathName() + " %F";
    for (const auto& line : { exec, juce::String("Icon=sorvatone-patch-archive"),
                              juce::String("StartupWMClass=sorvatone-patch-archive"),
                              juce::String("Categories=AudioVideo;Audio;Midi;") })
        EXPECT_TRUE(entry.contains(line)) << line;

    // A library as the application saves it, and the other kinds by their names.
    x52718_data::LibraryData library;
    library.initialize();
    const auto saved = folder.file("My Sounds.svtnlib");
    ASSERT_EQ(x52718_file::LibraryFileWriter(&library).write(saved), 0);

    const auto desktopEnvironment = "XDG_DATA_DIRS=" + quoted(share) + ":/usr/share XDG_DATA_HOME=" + quoted(folder.file("data"))
                                    + " XDG_CONFIG_HOME=" + quoted(folder.file("config")) + " ";
    struct Kind
    {
        const char* fileName;
        const char* type;
        bool opensWithTheApplication;
    };
    const Kind kinds[] = {
        { "My Sounds.svtnlib", "application/x-sorvatone-library", true },
        { "Lead.svtnprog", "application/x-sorvatone-program", true },
        { "Just.svtntuns", "application/x-sorvatone-tuning-scale", false },
        { "Stretched.svtntuno", "application/x-sorvatone-tuning-octave", false },
        { "Factory.svtnpreset", "application/x-sorvatone-preset", true },
    };
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.fileName);
        const auto file = folder.file(kind.fileName);
        if (! file.existsAsFile())
            file.replaceWithText("PK");
        const auto type = run(desktopEnvironment + "xdg-mime query filetype " + quoted(file));
        EXPECT_EQ(type.status, 0) << type.output;
        EXPECT_EQ(type.output.trim(), juce::String(kind.type));

        const auto handler = run(desktopEnvironment + "xdg-mime query default " + kind.type);
        EXPECT_EQ(handler.output.trim(), kind.opensWithTheApplication ? "sorvatone-patch-archive.desktop" : "") << handler.output;
    }
}
