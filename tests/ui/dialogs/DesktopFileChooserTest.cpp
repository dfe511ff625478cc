#include "ui/dialogs/DesktopFileChooser.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A chooser program named zenity in a folder of its own, which runs the given shell text.
platform::DesktopChooserCommand chooserRunning(const svtn_test::ScopedTempFolder& folder, const juce::String& script)
{
    const auto program = folder.file("zenity");
    program.replaceWithText("#!/bin/sh\n" + script + "\n", false, false, "\n");
    program.setExecutePermission(true);
    auto command = platform::DesktopChooserCommand::find(folder.get().getFullPathName(), false);
    EXPECT_TRUE(command.has_value());
    return *command;
}

TEST(DesktopFileChooser, AnswersWithTheChosenFileAndAnythingElseIsACancel)
{
    svtn_test::ScopedTempFolder folder;
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    struct Case
    {
        juce::String script;
        juce::File expected;
    };
    const Case cases[] = {
        { "echo '/some where/Lib.svtnlib'", juce::File("/some where/Lib.svtnlib") },
        // A name without a folder is in the folder the chooser started in.
        { "echo 'Lib.svtnlib'", home.getChildFile("Lib.svtnlib") },
        { "exit 0", {} },
        { "echo /chosen; exit 1", {} },
        { "kill -9 $$", {} },
    };
    for (const auto& each : cases)
    {
        const auto command = chooserRunning(folder, each.script);
        EXPECT_EQ(ui::DesktopFileChooser(command).run("Open", "*.svtnlib", false), each.expected) << each.script;
    }

    // A program that cannot be run.
    const platform::DesktopChooserCommand gone(platform::DesktopChooserCommand::Program::zenity, folder.file("gone"));
    EXPECT_EQ(ui::DesktopFileChooser(gone).run("Open", "*.svtnlib", false), juce::File());
}

TEST(DesktopFileChooser, BlocksEveryWindowForAsLongAsItRuns)
{
    svtn_test::ScopedTempFolder folder;
    const auto go = folder.file("go");
    const auto command = chooserRunning(folder, "while [ ! -e '" + go.getFullPathName() + "' ]; do sleep 0.05; done; echo /x");

    juce::DocumentWindow window("window", juce::Colours::grey, 0, true);
    juce::Component inside;
    inside.setSize(100, 100);
    window.setContentNonOwned(&inside, true);
    window.setVisible(true);

    bool blockedMeanwhile = false;
    juce::MessageManager::callAsync([&] {
        blockedMeanwhile = inside.isCurrentlyBlockedByAnotherModalComponent()
                        && window.isCurrentlyBlockedByAnotherModalComponent();
        go.create();
    });
    EXPECT_EQ(ui::DesktopFileChooser(command).run("Open", "*", false), juce::File("/x"));
    EXPECT_TRUE(blockedMeanwhile);
    EXPECT_FALSE(inside.isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_EQ(juce::Component::getNumCurrentlyModalComponents(), 0);
    EXPECT_EQ(inside.getNumChildComponents(), 0);
}
} // namespace
