#include "ui/dialogs/DesktopFileChooser.h"

#include "base/ModalDialogState.h"
#include "data/CQVWResource.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestSupport.h"
#include "ui/dialogs/AlertDialogComponent.h"
#include "ui/dialogs/DialogSeam.h"
#include "ui/dialogs/OpenDialogs.h"

#include <gtest/gtest.h>

#include <csignal>

#include <unistd.h>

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

// The application's seam with the desktop's chooser of the folder (a program named zenity that
// runs the shell text and counts its starts), for the life of the object. Alerts are recorded
// and answered; the application's own chooser, when it comes up, is recorded and ended as Escape
// ends it.
struct ChooserSeam : ui::DialogSeam
{
    ChooserSeam(const svtn_test::ScopedTempFolder& folder, const juce::String& script)
        : starts(folder.file("starts")),
          path("PATH", (folder.get().getFullPathName() + ":" + juce::SystemStats::getEnvironmentVariable("PATH", "")).toRawUTF8())
    {
        chooserRunning(folder, "echo started >> '" + starts.getFullPathName() + "'\n" + script);
        // One that cannot start: its interpreter is not there, as a zenity's libraries may not be.
        if (script.isEmpty())
        {
            folder.file("zenity").replaceWithText("#!/no/such/interpreter\n");
            folder.file("zenity").setExecutePermission(true);
        }
    }

    int runModalDialog(const juce::String& title, juce::Component& content) override
    {
        auto* alert = dynamic_cast<AlertDialogComponent*>(&content);
        alerts.add(title + ": " + (alert != nullptr ? alert->getMessageEditor().getText() : "?"));
        return 0;
    }

    // What the user gets from one request to open a file.
    juce::File open(const juce::String& title)
    {
        struct Watch : juce::Timer
        {
            ChooserSeam& seam;
            explicit Watch(ChooserSeam& s)
                : seam(s) { startTimer(20); }
            void timerCallback() override
            {
                auto* box = dynamic_cast<juce::FileChooserDialogBox*>(
                    juce::ModalComponentManager::getInstance()->getModalComponent(0));
                if (box == nullptr)
                    return;
                seam.ownChoosers.add(box->getName() + " in " + rootOf(*box));
                box->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
            }
        } watch(*this);
        return chooseFileToOpen(title, "*.svtnlib");
    }

    static juce::String rootOf(juce::Component& component)
    {
        if (auto* browser = dynamic_cast<juce::FileBrowserComponent*>(&component))
            return browser->getRoot().getFullPathName();
        for (auto* child : component.getChildren())
            if (const auto root = rootOf(*child); root.isNotEmpty())
                return root;
        return {};
    }

    int countStarts() const
    {
        juce::StringArray lines;
        starts.readLines(lines);
        lines.removeEmptyStrings();
        return lines.size();
    }

    juce::File starts;
    svtn_test::ScopedEnvironment path;
    juce::StringArray alerts;
    juce::StringArray ownChoosers;
    const ScopedReplacement replacement { *this };
};

TEST(DesktopFileChooser, GivesTheFileNothingTheApplicationsOwnChooserOrAnAlertAsTheChooserEnds)
{
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    const auto own = "Open Library in " + home.getFullPathName();
    const auto unusable = "Error: " + CQVWResource::getString("ChosenFileNameUnusable");
    struct Case
    {
        juce::String script;
        juce::File file;
        juce::String ownChooser;
        juce::String alert;
    };
    const auto unreachable = "Error: " + CQVWResource::getString("ChosenFileFolderUnreachable");
    const svtn_test::ScopedTempFolder chosen;
    const auto there = chosen.get().getFullPathName();
    ASSERT_TRUE(chosen.file("some where/inner").createDirectory());
    ASSERT_EQ(::symlink("some where/inner", chosen.file("link").getFullPathName().toRawUTF8()), 0);
    const Case cases[] = {
        { "echo '" + there + "/some where/Lib.svtnlib'", chosen.file("some where/Lib.svtnlib"), "", "" },
        // A ".." goes up from where the links before it lead; one from no folder is refused.
        { "echo '" + there + "/link/../Lib.svtnlib'", chosen.file("some where/Lib.svtnlib"), "", "" },
        { "echo '" + there + "/no such folder/../Lib.svtnlib'", {}, "", unreachable + "\n\n" + there + "/no such folder/../Lib.svtnlib" },
        // A name without a folder is in the folder the chooser started in.
        { "echo 'Lib.svtnlib'", home.getChildFile("Lib.svtnlib"), "", "" },
        // Its cancel.
        { "exit 1", {}, "", "" },
        // Failures: the application's own chooser instead, with the same title and folder.
        { "echo 'This option is not available' >&2; exit 255", {}, own, "" },
        { "echo /chosen; exit 1", {}, own, "" },
        { "exit 0", {}, own, "" },
        { "kill -9 $$", {}, own, "" },
        { "head -c 1048576 /dev/zero | tr '\\0' /", {}, own, "" },
        // Two lines: two names, or one name holding a line break; neither is taken.
        { "printf '/tmp/one.svtnlib\\n/tmp/two.svtnlib\\n'", {}, own, "" },
        // It cannot start.
        { "", {}, own, "" },
        // Not UTF-8: refused with an alert, not turned into another name.
        { "printf '/tmp/caf\\351.svtnlib\\n'", {}, "", unusable + "\n\n/tmp/caf\\xE9.svtnlib" },
    };
    for (const auto& each : cases)
    {
        svtn_test::ScopedTempFolder folder;
        ChooserSeam seam(folder, each.script);
        EXPECT_EQ(seam.open("Open Library"), each.file) << each.script;
        EXPECT_EQ(seam.ownChoosers.joinIntoString("|"), each.ownChooser) << each.script;
        EXPECT_EQ(seam.alerts.joinIntoString("|"), each.alert) << each.script;

        // A desktop chooser that failed is not asked again in this run.
        const bool failed = each.ownChooser.isNotEmpty();
        const int starts = seam.countStarts();
        seam.open("Open Library");
        EXPECT_EQ(seam.countStarts(), failed ? starts : starts + 1) << each.script;
        EXPECT_EQ(seam.ownChoosers.size(), failed ? 2 : 0) << each.script;
    }
}

// The commands open the chooser with the modal state set around it: the alert for an unusable name
// shows all the same, and the state is the command's again afterwards.
TEST(DesktopFileChooser, AnUnusableNameIsToldWhileTheCommandHoldsTheModalState)
{
    svtn_test::ScopedTempFolder folder;
    ChooserSeam seam(folder, "printf '/tmp/caf\\351.svtnlib\\n'");
    const ui::ModalDialogState::ScopedOpen command;
    EXPECT_EQ(seam.open("Open Library"), juce::File());
    EXPECT_EQ(seam.alerts.joinIntoString("|"),
              "Error: " + CQVWResource::getString("ChosenFileNameUnusable") + "\n\n/tmp/caf\\xE9.svtnlib");
    EXPECT_FALSE(ui::ModalDialogState::getInstance()->mayOpenDialog());
}

TEST(DesktopFileChooser, ClosedFromOutsideIsACancelAndItsProgramEnds)
{
    svtn_test::ScopedTempFolder folder;
    const auto pidFile = folder.file("pid");
    ChooserSeam seam(folder, "echo $$ > '" + pidFile.getFullPathName() + "'; exec sleep 60");
    juce::MessageManager::callAsync([&] {
        svtn_test::runMessageLoopUntil([&] { return pidFile.getSize() > 0; });
        EXPECT_TRUE(ui::OpenDialogs::anyOpen());
        ui::OpenDialogs::closeTopmost();
    });
    EXPECT_EQ(seam.open("Open Library"), juce::File());
    EXPECT_TRUE(seam.ownChoosers.isEmpty());
    EXPECT_TRUE(seam.alerts.isEmpty());
    EXPECT_FALSE(ui::OpenDialogs::anyOpen());
    EXPECT_EQ(kill(pidFile.loadFileAsString().getIntValue(), 0), -1);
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
    EXPECT_EQ(ui::DesktopFileChooser(command).run("Open", "*", false, folder.get()).file, juce::File("/x"));
    EXPECT_TRUE(blockedMeanwhile);
    EXPECT_FALSE(inside.isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_EQ(juce::Component::getNumCurrentlyModalComponents(), 0);
    EXPECT_EQ(inside.getNumChildComponents(), 0);
}
} // namespace
