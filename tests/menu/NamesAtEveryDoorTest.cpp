#include "tests/menu/FileDropFixture.h"

#include "app/PreferencesData.h"
#include "tests/support/ScopedEnvironment.h"

#include <functional>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The choosers of the application itself (the desktop's, or its own where there is none) behind
// the scripted seam, whose alerts stay scripted and recorded.
struct RealChoosers : menu_test::ScriptedCommandSeam
{
    juce::File chooseFileToOpen(const juce::String& title, const juce::String& patterns) override
    {
        return ui::DialogSeam::chooseFileToOpen(title, patterns);
    }
    juce::File chooseFileToSave(const juce::String& title, const juce::String& patterns) override
    {
        return ui::DialogSeam::chooseFileToSave(title, patterns);
    }
};

// Records the message of every framework alert made while it is the default look.
struct AlertRecorder : juce::LookAndFeel_V4
{
    AlertRecorder()
        : previous(juce::LookAndFeel::getDefaultLookAndFeel()) { juce::LookAndFeel::setDefaultLookAndFeel(this); }
    ~AlertRecorder() override { juce::LookAndFeel::setDefaultLookAndFeel(&previous); }

    juce::AlertWindow* createAlertWindow(const juce::String& title, const juce::String& message, const juce::String& button1,
                                         const juce::String& button2, const juce::String& button3,
                                         juce::MessageBoxIconType icon, int numButtons, juce::Component* associated) override
    {
        messages.add(message);
        return juce::LookAndFeel_V4::createAlertWindow(title, message, button1, button2, button3, icon, numButtons, associated);
    }

    juce::LookAndFeel& previous;
    juce::StringArray messages;
};

// Plays the user of the application's own chooser: types the name into its file-name box and
// presses its Save or Open button, answers Overwrite to the framework's question, and records the
// folder the chooser started in. With no name it cancels the chooser; when cancelWhen says so, it
// cancels a chooser that stayed open after the name was given.
struct OwnChooserUser : juce::Timer
{
    explicit OwnChooserUser(juce::String name)
        : typed(std::move(name)) { startTimer(20); }

    void timerCallback() override
    {
        auto* top = juce::ModalComponentManager::getInstance()->getModalComponent(0);
        if (auto* alert = dynamic_cast<juce::AlertWindow*>(top))
        {
            alert->exitModalState(1);
            return;
        }
        auto* box = dynamic_cast<juce::FileChooserDialogBox*>(top);
        if (box != nullptr && box == answered && cancelWhen && cancelWhen())
            box->exitModalState(0);
        if (box == nullptr || box == answered)
            return;
        answered = box;
        auto* browser = findChild<juce::FileBrowserComponent>(*box, {});
        if (browser == nullptr)
            return;
        startedIn = browser->getRoot();
        if (typed.isEmpty())
        {
            box->exitModalState(0);
            return;
        }
        if (auto* nameBox = findChild<juce::TextEditor>(*browser, {}))
            nameBox->setText(typed);
        if (auto* button = findChild<juce::TextButton>(*box, browser->getActionVerb()))
            button->triggerClick();
    }

    // The first component of the kind below the given one (with the text, for a button).
    template <typename Kind>
    static Kind* findChild(juce::Component& component, const juce::String& buttonText)
    {
        for (auto* child : component.getChildren())
        {
            if (auto* found = dynamic_cast<Kind*>(child))
            {
                if constexpr (std::is_same_v<Kind, juce::TextButton>)
                {
                    if (found->getButtonText() == buttonText)
                        return found;
                }
                else if constexpr (std::is_same_v<Kind, juce::TextEditor>)
                {
                    if (! found->isReadOnly())
                        return found;
                }
                else
                    return found;
            }
            if (auto* below = findChild<Kind>(*child, buttonText))
                return below;
        }
        return nullptr;
    }

    juce::String typed;
    std::function<bool()> cancelWhen;
    juce::Component* answered = nullptr;
    juce::File startedIn;
};

struct Snapshot
{
    // (Two empty MemoryBlocks compare by a memcmp of null pointers.)
    std::vector<char> bytes;
    long long mtime = -1;
    bool operator==(const Snapshot& other) const { return bytes == other.bytes && mtime == other.mtime; }
};

Snapshot snapshotOf(const juce::File& file)
{
    Snapshot snapshot;
    struct stat status;
    if (::stat(file.getFullPathName().toRawUTF8(), &status) == 0)
        snapshot.mtime = (long long) status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec;
    juce::MemoryBlock bytes;
    if (file.loadFileAsData(bytes) && bytes.getSize() > 0)
        snapshot.bytes.assign(static_cast<const char*>(bytes.getData()), static_cast<const char*>(bytes.getData()) + bytes.getSize());
    return snapshot;
}

// Every door by which a name comes from outside, in a folder W with W/link -> real/inner. Each
// row's name, taken as text (".." taking away the component before it), would lead to a decoy;
// taken as the system takes it, to the real file.
class NamesAtEveryDoorTest : public menu_test::FileDropTest
{
protected:
    void SetUp() override
    {
        FileDropTest::SetUp();
        work = folder.get().getChildFile("W");
        ASSERT_TRUE(work.getChildFile("real/inner").createDirectory());
        ASSERT_EQ(::symlink("real/inner", work.getChildFile("link").getFullPathName().toRawUTF8()), 0);
        ASSERT_TRUE(work.getChildFile("nobin").createDirectory());
    }

    void writeLibrary(const juce::File& file, const char* marker)
    {
        x52718_data::LibraryData written;
        written.initialize();
        written.getProgramData(3).setProgramName(marker);
        ASSERT_TRUE(file.getParentDirectory().createDirectory());
        ASSERT_EQ(x52718_file::LibraryFileWriter(&written).write(file), 0);
    }

    // A chooser program named zenity in the folder that answers with the name, and, when it
    // runs, leaves a mark beside itself.
    static void writeChooser(const juce::File& folderOfIt, const juce::String& answer)
    {
        ASSERT_TRUE(folderOfIt.createDirectory());
        const auto program = folderOfIt.getChildFile("zenity");
        ASSERT_TRUE(program.replaceWithText("#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\nprintf '%s\\n' '" + answer + "'\n", false,
                                            false, "\n"));
        ASSERT_TRUE(program.setExecutePermission(true));
    }

    juce::File work;
};
} // namespace

TEST_F(NamesAtEveryDoorTest, EachDoorOpensOrWritesTheFileTheSystemMeansOrRefusesTheNameAndNeverTouchesTheDecoy)
{
    const auto readAlertText = CQVWResource::getString(ReadErrorKeys[(size_t) FileReadError::OpenFile]);
    const auto home = folder.get().getChildFile("home");
    ASSERT_TRUE(home.createDirectory());
    const svtn_test::ScopedEnvironment ownHome("HOME", home.getFullPathName().toRawUTF8());
    const auto previousFolder = juce::File::getCurrentWorkingDirectory();

    enum class Outcome
    {
        opened,  // the real file's library is the one open
        written, // the real file was written by Save As
        refused, // an alert names the refused name
    };
    struct Row
    {
        const char* door;
        juce::File real;
        juce::File decoy;
        Outcome outcome;
        juce::String alert; // the expected alert, for a refusal
        std::function<void()> act;
        std::function<void()> prepare = [] {};
    };

    RealChoosers choosers;
    juce::StringArray questions;
    const auto withChooserOnPath = [&](const juce::String& path, auto&& command) {
        const svtn_test::ScopedEnvironment searchPath("PATH", (path + ":/usr/bin:/bin").toRawUTF8());
        const ui::DialogSeam::ScopedReplacement realChoosers(choosers);
        command();
    };
    const auto nobin = work.getChildFile("nobin").getFullPathName();
    const auto utf8Replacement = juce::String::fromUTF8("\xef\xbf\xbd");

    const Row rows[] = {
        { "own chooser, Save As typed link/../x.svtnlib", work.getChildFile("real/x.svtnlib"), work.getChildFile("x.svtnlib"), Outcome::written, {}, [&] {
             work.setAsCurrentWorkingDirectory();
             AlertRecorder recorder;
             OwnChooserUser user("link/../x.svtnlib");
             renameProgram(0, "Saved");
             // No desktop chooser on PATH: the own one, in the working folder.
             const svtn_test::ScopedEnvironment searchPath("PATH", nobin.toRawUTF8());
             const ui::DialogSeam::ScopedReplacement realChoosers(choosers);
             EXPECT_TRUE(invoke(CommandIds::fileSaveAs));
             questions = recorder.messages;
             EXPECT_EQ(user.startedIn, work);
         } },
        { "own chooser, Open typed link/../y.svtnlib", work.getChildFile("real/y.svtnlib"), work.getChildFile("y.svtnlib"), Outcome::opened, {}, [&] {
             work.setAsCurrentWorkingDirectory();
             OwnChooserUser user("link/../y.svtnlib");
             const svtn_test::ScopedEnvironment searchPath("PATH", nobin.toRawUTF8());
             const ui::DialogSeam::ScopedReplacement realChoosers(choosers);
             EXPECT_TRUE(invoke(CommandIds::fileOpen));
         } },
        { "own chooser, typed missing/../z.svtnlib", {}, work.getChildFile("z.svtnlib"), Outcome::refused, CQVWResource::getString("ChosenFileFolderUnreachable") + "\n\n" + work.getFullPathName() + "/missing/../z.svtnlib", [&] {
             work.setAsCurrentWorkingDirectory();
             OwnChooserUser user("missing/../z.svtnlib");
             // Refused, the chooser stays open: the user then cancels it.
             user.cancelWhen = [&] { return ! choosers.alertMessages().empty(); };
             const svtn_test::ScopedEnvironment searchPath("PATH", nobin.toRawUTF8());
             const ui::DialogSeam::ScopedReplacement realChoosers(choosers);
             invoke(CommandIds::fileOpen);
         } },
        { "desktop chooser answers W/link/../a.svtnlib", work.getChildFile("real/a.svtnlib"), work.getChildFile("a.svtnlib"), Outcome::opened, {}, [&] {
             writeChooser(work.getChildFile("chooser"), work.getFullPathName() + "/link/../a.svtnlib");
             withChooserOnPath(work.getChildFile("chooser").getFullPathName(), [] { EXPECT_TRUE(invoke(CommandIds::fileOpen)); });
         } },
        { "desktop chooser answers W/link/../b.svtnlib to Save As", work.getChildFile("real/b.svtnlib"), work.getChildFile("b.svtnlib"), Outcome::written, {}, [&] {
             writeChooser(work.getChildFile("chooser"), work.getFullPathName() + "/link/../b.svtnlib");
             renameProgram(0, "Saved");
             withChooserOnPath(work.getChildFile("chooser").getFullPathName(), [] { EXPECT_TRUE(invoke(CommandIds::fileSaveAs)); });
         } },
        // exec and `command -v` run W/opt/real/bin/zenity; ".." as text would run W/opt/bin/zenity.
        { "PATH holds W/opt/link/../bin", work.getChildFile("real/c.svtnlib"), work.getChildFile("opt/bin/zenity"), Outcome::opened, {}, [&] {
              withChooserOnPath(work.getFullPathName() + "/opt/link/../bin", [] { EXPECT_TRUE(invoke(CommandIds::fileOpen)); });
              EXPECT_TRUE(work.getChildFile("opt/real/bin/ran").existsAsFile());
              EXPECT_FALSE(work.getChildFile("opt/bin/ran").exists()); }, [&] {
              ASSERT_TRUE(work.getChildFile("opt/real/inner").createDirectory());
              ASSERT_EQ(::symlink("real/inner", work.getChildFile("opt/link").getFullPathName().toRawUTF8()), 0);
              writeChooser(work.getChildFile("opt/real/bin"), work.getFullPathName() + "/real/c.svtnlib");
              writeChooser(work.getChildFile("opt/bin"), work.getFullPathName() + "/c.svtnlib");
              writeLibrary(work.getChildFile("c.svtnlib"), "Decoy"); } },
        { "XDG_CONFIG_HOME is W/link/../cfg", work.getChildFile("real/cfg/Preferences/VELK sorvatone Patch Archive/PreferencesData.xml"), work.getChildFile("cfg/Preferences/VELK sorvatone Patch Archive/PreferencesData.xml"), Outcome::written, {}, [&] {
             ASSERT_TRUE(work.getChildFile("real/cfg/Preferences/VELK sorvatone Patch Archive").createDirectory());
             const svtn_test::ScopedEnvironment configHome("XDG_CONFIG_HOME", (work.getFullPathName() + "/link/../cfg").toRawUTF8());
             auto* preferences = x52718_preferences::PreferencesData::getInstance();
             preferences->setString("LastSavedFolder", "/somewhere");
             preferences->save();
         } },
        // The dragging program answers into a property of its own choosing: the framework's own
        // names, which made a U+FFFD of \xE9, are not taken.
        { "a drop of caf%E9.svtnlib, answered into another property", {}, work.getChildFile("caf" + utf8Replacement + ".svtnlib"), Outcome::refused, readAlertText + "\n\n" + work.getFullPathName() + "/caf\\xE9.svtnlib", [&] { EXPECT_TRUE(drop("file://" + work.getFullPathName() + "/caf%E9.svtnlib", "SOURCE_OWN_PROPERTY")); } },
        // Its harmless look-alike: the U+FFFD file itself, so dropped, opens.
        { "a drop of caf%EF%BF%BD.svtnlib, answered into another property", work.getChildFile("caf" + utf8Replacement + ".svtnlib"), work.getChildFile("caf.svtnlib"), Outcome::opened, {}, [&] { EXPECT_TRUE(drop("file://" + work.getFullPathName() + "/caf%EF%BF%BD.svtnlib", "SOURCE_OWN_PROPERTY")); } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.door);
        const auto realIsLibrary = row.real.hasFileExtension(".svtnlib");
        if (realIsLibrary)
            writeLibrary(row.real, "Real");
        if (row.decoy.hasFileExtension(".svtnlib") || row.decoy.getFileName() == "PreferencesData.xml")
            if (! row.decoy.exists())
                writeLibrary(row.decoy, "Decoy");
        row.prepare();
        const auto decoyBefore = snapshotOf(row.decoy);
        const auto realBefore = snapshotOf(row.real);
        library().getProgramData(3) = x52718_data::ProgramData();
        resetFileState();
        choosers.asked.clear();
        choosers.dialogAnswers.clear();
        seam.asked.clear();
        questions.clear();

        row.act();
        previousFolder.setAsCurrentWorkingDirectory();

        EXPECT_GE(decoyBefore.mtime, 0);
        EXPECT_TRUE(snapshotOf(row.decoy) == decoyBefore) << "the decoy was touched";
        EXPECT_NE(programName(3), "Decoy");
        auto alerts = choosers.alertMessages();
        for (const auto& message : seam.alertMessages())
            alerts.push_back(message);
        switch (row.outcome)
        {
            case Outcome::opened:
                EXPECT_EQ(programName(3), "Real");
                EXPECT_EQ(currentFile(), row.real);
                EXPECT_TRUE(alerts.empty());
                break;
            case Outcome::written:
                EXPECT_FALSE(snapshotOf(row.real) == realBefore) << "the real file was not written";
                if (realIsLibrary)
                {
                    EXPECT_EQ(currentFile(), row.real);
                }
                EXPECT_TRUE(alerts.empty());
                break;
            case Outcome::refused:
                EXPECT_EQ(alerts, std::vector<juce::String> { row.alert });
                EXPECT_EQ(currentFile(), juce::File());
                break;
        }
        // The own chooser's overwrite question names the file the system means.
        if (juce::String(row.door).startsWith("own chooser, Save As"))
        {
            EXPECT_EQ(questions.joinIntoString("|"), "There's already a file called: " + row.real.getFullPathName() + "\n\nAre you sure you want to overwrite it?");
        }
    }
}

// A working folder whose name is not UTF-8 text: the own chooser starts in the home folder, not at
// the root, so a bare name typed there is saved in the home folder.
TEST_F(NamesAtEveryDoorTest, AWorkingFolderThatIsNotTextStartsTheOwnChooserInTheHomeFolder)
{
    const auto home = folder.get().getChildFile("home");
    ASSERT_TRUE(home.createDirectory());
    const auto notText = folder.get().getFullPathName().toStdString() + "/caf\xe9";
    ASSERT_EQ(::mkdir(notText.c_str(), 0700), 0);
    const juce::File atTheRoot("/bare.svtnlib");
    const auto atTheRootBefore = snapshotOf(atTheRoot);
    const auto previousFolder = juce::File::getCurrentWorkingDirectory();
    ASSERT_EQ(::chdir(notText.c_str()), 0);
    {
        const svtn_test::ScopedEnvironment ownHome("HOME", home.getFullPathName().toRawUTF8());
        const svtn_test::ScopedEnvironment searchPath("PATH", work.getChildFile("nobin").getFullPathName().toRawUTF8());
        RealChoosers choosers;
        const ui::DialogSeam::ScopedReplacement realChoosers(choosers);
        OwnChooserUser user("bare.svtnlib");
        renameProgram(0, "Saved");
        EXPECT_TRUE(invoke(CommandIds::fileSaveAs));
        EXPECT_EQ(user.startedIn, home);
    }
    previousFolder.setAsCurrentWorkingDirectory();
    ::rmdir(notText.c_str());
    EXPECT_TRUE(home.getChildFile("bare.svtnlib").existsAsFile());
    EXPECT_EQ(currentFile(), home.getChildFile("bare.svtnlib"));
    EXPECT_TRUE(snapshotOf(atTheRoot) == atTheRootBefore) << "a file was saved at the root";
}
