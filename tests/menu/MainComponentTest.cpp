/*
 * Checks the main window component against the shared application singletons. It covers how tab
 * changes are published, which dropped files it accepts and opens, the layout of its two pages
 * below the header, where its commands go, and how the member code picks its colours and first
 * pictures. SetUp writes a library file and a one-program file into a temporary folder, then
 * renames program 10 in memory. A test can then tell that the library was opened by comparing
 * program 10 with the bytes saved on disk. MenuTest resets selection, tab, modal state and undo
 * history around every test.
 */
#include "tests/menu/MenuTestSupport.h"

#include "app/FileOperations.h"
#include "app/LastSavedFileStatus.h"
#include "data/DataCenter.h"
#include "files/ProgramFileWriter.h"
#include "midi/MidiDeviceManager.h"
#include "tests/support/TestSupport.h"
#include "tuning/TuningPaneComponent.h"
#include "ui/window/MainComponent.h"
#include "ui/program/ProgramPaneComponent.h"

#include <algorithm>

namespace
{
using Binary = std::array<juce::uint8, x52718_data::ProgramData::binarySize>;

using menu_test::libraryProgram;

// Renames a library program in memory only, then recomputes its MD5 for the new name before its
// binary is compared or written.
void renameInMemory(int number, const std::string& name)
{
    libraryProgram(number).setProgramName(name);
    libraryProgram(number).updateMd5();
}

class MainComponentTest : public menu_test::MenuTest
{
protected:
    void SetUp() override
    {
        menu_test::MenuTest::SetUp();
        // Created after the base reset, so the component starts from the start-up state.
        component = std::make_unique<MainComponent>();

        // A library file whose program 10 is "On Disk", and a program file holding "Dropped".
        renameInMemory(10, "On Disk");
        libraryFile = folder.file("Library.svtnlib");
        // Written while program 10 is named On Disk. onDisk keeps those bytes, so a later opening
        // of this file shows up as program 10 matching them again.
        ASSERT_EQ(writeLibraryFile(libraryFile), 0);
        onDisk = libraryProgram(10).binary;

        // A fresh program named Dropped. droppedBinary is what a program slot must hold after this
        // file is dropped onto it.
        x52718_data::ProgramData dropped;
        dropped.setProgramName("Dropped");
        dropped.updateMd5();
        droppedBinary = dropped.binary;
        programFile = folder.file("One.svtnprog");
        ASSERT_EQ(x52718_file::ProgramFileWriter(&dropped).write(programFile), 0);

        // The library in memory differs from the file (an unedited library, so no question).
        renameInMemory(10, "In Memory");
        // Cleared so that tests can tell a library was opened: opening it sets this to the file,
        // and anything else leaves it empty.
        application::LastSavedFileStatus::getInstance()->setLastSavedFile({});
    }

    void TearDown() override
    {
        // Destroyed before the base class resets the shared state, the reverse of SetUp's order.
        component.reset();
        menu_test::MenuTest::TearDown();
    }

    svtn_test::ScopedTempFolder folder;
    std::unique_ptr<MainComponent> component;
    juce::File libraryFile, programFile;
    // onDisk is program 10 as saved in libraryFile; droppedBinary is the program held by
    // programFile.
    Binary onDisk, droppedBinary;
};
} // namespace

TEST_F(MainComponentTest, TabChangesArePublishedWithIndexAndName)
{
    auto* status = ui::SelectedTabStatus::getInstance();
    // Index 0 is the program page and index 1 the microtuning page.
    ASSERT_EQ(component->getTabs().getNumTabs(), 2);

    component->getTabs().setCurrentTabIndex(1);
    EXPECT_EQ(status->getSelectedTabIndex(), 1);
    EXPECT_EQ(status->getSelectedTabName(), juce::translate("MICROTUNING"));
    // On the microtuning tab the program commands are disabled, shown here with Clear.
    EXPECT_FALSE(isEnabled(CommandIds::editClear)) << "the program commands follow the tab";

    component->getTabs().setCurrentTabIndex(0);
    EXPECT_EQ(status->getSelectedTabIndex(), 0);
    EXPECT_EQ(status->getSelectedTabName(), juce::translate("PROGRAM"));
}

TEST_F(MainComponentTest, OnlyLibraryProgramAndPresetFilesInterestADrag)
{
    struct Case
    {
        juce::StringArray files;
        bool modal;
        bool interested;
    };
    // An empty list and an unknown extension are refused. One library among other files is enough,
    // and the extension match ignores case (A.SVTNPROG). A preset file counts. An open modal
    // dialog refuses even a library.
    const Case cases[] = {
        { {}, false, false },
        { { "/tmp/notes.txt" }, false, false },
        { { "/tmp/notes.txt", "/tmp/a.svtnlib" }, false, true },
        { { "/tmp/A.SVTNPROG" }, false, true },
        { { "/tmp/p.svtnpreset" }, false, true },
        { { "/tmp/a.svtnlib" }, true, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.files.joinIntoString(",") + (c.modal ? " modal" : ""));
        // Set per case, so each case sees the state it names; the last case leaves it open until
        // TearDown resets it.
        ui::ModalDialogState::getInstance()->setModalDialogOpen(c.modal);
        EXPECT_EQ(component->isInterestedInFileDrag(c.files), c.interested);
    }
}

TEST_F(MainComponentTest, OnlyTheFirstKnownFileOfADropIsOpened)
{
    // With exactly one program selected, a dropped program file is loaded into that slot.
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 3 });
    // Order matters here: readme.txt is skipped, the program file is the first known file and is
    // opened, and the library after it is ignored.
    component->filesDropped({ folder.file("readme.txt").getFullPathName(), programFile.getFullPathName(),
                              libraryFile.getFullPathName() },
                            0, 0);
    EXPECT_EQ(libraryProgram(3).binary, droppedBinary);
    EXPECT_NE(libraryProgram(10).binary, onDisk) << "the library after it was not opened";
    // Loading a program file leaves the last saved file unchanged.
    EXPECT_EQ(application::LastSavedFileStatus::getInstance()->getLastSavedFile(), juce::File());
}

TEST_F(MainComponentTest, ALibraryNamedInCapitalsOpensAsALibrary)
{
    const auto capitals = folder.file("LOUD.SVTNLIB");
    ASSERT_TRUE(libraryFile.copyFileTo(capitals));

    component->filesDropped({ capitals.getFullPathName() }, 0, 0);
    // Program 10 back at its On Disk bytes shows the library was opened despite the capital
    // extension, and the last saved file becomes it.
    EXPECT_EQ(libraryProgram(10).binary, onDisk);
    EXPECT_EQ(application::LastSavedFileStatus::getInstance()->getLastSavedFile(), capitals);
}

TEST_F(MainComponentTest, DropsThatDoNotApplyChangeNothing)
{
    const auto before3 = libraryProgram(3).binary;
    const auto before10 = libraryProgram(10).binary;

    // A program file needs exactly one selected program: with two, or with none, it is not loaded.
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 3, 4 });
    component->filesDropped({ programFile.getFullPathName() }, 0, 0);
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({});
    component->filesDropped({ programFile.getFullPathName() }, 0, 0);

    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 3 });
    // With a modal dialog open, not even the library after the program file is opened.
    ui::ModalDialogState::getInstance()->setModalDialogOpen(true);
    component->filesDropped({ programFile.getFullPathName(), libraryFile.getFullPathName() }, 0, 0);

    EXPECT_EQ(libraryProgram(3).binary, before3);
    EXPECT_EQ(libraryProgram(10).binary, before10);
}

TEST_F(MainComponentTest, ThePagesFillTheirTabsBelowTheHeader)
{
    // At 900 by 700, the header takes the top 70 pixels across the full width.
    component->setSize(900, 700);
    EXPECT_EQ(component->getHeader().getBounds(), juce::Rectangle<int>(0, 0, 900, 70));

    auto& tabs = component->getTabs();
    auto* programPane = dynamic_cast<ProgramPaneComponent*>(tabs.getTabContentComponent(0));
    auto* tuningPane = dynamic_cast<TuningPaneComponent*>(tabs.getTabContentComponent(1));
    ASSERT_NE(programPane, nullptr);
    ASSERT_NE(tuningPane, nullptr);
    ASSERT_NE(programPane->getLeftPane()->getProgramList(), nullptr);

    // Only the list grows with the window; the strip below it keeps its height.
    const int paneWidth = programPane->getWidth(), paneHeight = programPane->getHeight();
    EXPECT_GT(paneWidth, 840);
    // The right pane is a 188-pixel strip at the bottom of the program page, and the left pane
    // takes the rest. The program list fills the left pane, so only the list grows with the
    // window.
    EXPECT_EQ(programPane->getRightPane()->getBounds(), juce::Rectangle<int>(0, paneHeight - 188, paneWidth, 188));
    EXPECT_EQ(programPane->getLeftPane()->getBounds(), juce::Rectangle<int>(0, 0, paneWidth, paneHeight - 188));
    EXPECT_EQ(programPane->getLeftPane()->getProgramList()->getBounds(), programPane->getLeftPane()->getLocalBounds());

    // The tuning page is shown before its bounds are checked. Its edit component starts 75 pixels
    // from the left, is 790 wide and fills the page's height.
    tabs.setCurrentTabIndex(1);
    EXPECT_EQ(tuningPane->getTuningEditComponent()->getBounds(), juce::Rectangle<int>(75, 0, 790, tuningPane->getHeight()));

    // The program pane takes drops over the list as the window does.
    EXPECT_TRUE(programPane->isInterestedInFileDrag({ libraryFile.getFullPathName() }));
    // As with the window, one selected program lets the pane load the dropped program file into
    // slot 3.
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 3 });
    programPane->filesDropped({ programFile.getFullPathName() }, 0, 0);
    EXPECT_EQ(libraryProgram(3).binary, droppedBinary);
}

TEST_F(MainComponentTest, CommandsGoToTheApplicationCommandTarget)
{
    // Commands not handled here pass on to the menu manager's command target; the component
    // registers none of its own.
    EXPECT_EQ(component->getNextCommandTarget(),
              &x52718_menu::ApplicationMenuManager::getInstance()->getCommandTarget());
    juce::Array<juce::CommandID> own;
    component->getAllCommands(own);
    EXPECT_TRUE(own.isEmpty());
}

TEST_F(MainComponentTest, TabColoursAndBackgroundFollowTheMemberCodeAtPaint)
{
    auto* devices = midi::MidiDeviceManager::getInstance();
    auto& tabs = component->getTabs();
    // Right of the header's buttons the header draws nothing: the background picture shows.
    const auto headerBrightness = [this] {
        // A fresh snapshot for each call, so it shows the scheme set just before it. The sample at
        // (800, 35) lies inside the 70-pixel header.
        const auto snapshot = component->createComponentSnapshot(component->getLocalBounds());
        return snapshot.getPixelAt(800, 35).getBrightness();
    };

    // Member code 8 draws the dark scheme: both tabs take the fixed colour and the header sample
    // must be below 0.3. Code -1 draws the standard scheme: light grey tabs and a sample above
    // 0.6.
    devices->setMemberCode(8);
    const float dark = headerBrightness();
    EXPECT_EQ(tabs.getTabBackgroundColour(0), juce::Colour(0xff222222));
    EXPECT_EQ(tabs.getTabBackgroundColour(1), juce::Colour(0xff222222));

    devices->setMemberCode(-1);
    const float standard = headerBrightness();
    EXPECT_EQ(tabs.getTabBackgroundColour(0), juce::Colours::lightgrey);
    EXPECT_EQ(tabs.getTabBackgroundColour(1), juce::Colours::lightgrey);

    EXPECT_LT(dark, 0.3f);
    EXPECT_GT(standard, 0.6f);
}

// The pictures decoded while the desktop is set up are the ones the window draws first, in the
// scheme it starts in, and every one of them decodes.
TEST_F(MainComponentTest, PicturesOfTheFirstPaintAreTheSchemesAndAllDecode)
{
    auto* devices = midi::MidiDeviceManager::getInstance();
    // True only if the named picture exists (non-null data) and an entry of the list points at the
    // same data, so a missing picture never counts as contained.
    const auto contains = [](const std::vector<artwork::EncodedPicture>& pictures, const juce::String& name) {
        const auto wanted = artwork::encodedPicture(name);
        return wanted.data != nullptr
               && std::any_of(pictures.begin(), pictures.end(), [&](const auto& p) { return p.data == wanted.data; });
    };
    // -1 is the standard scheme and 8 the dark one. Each must list its own panel and logo and not
    // the other scheme's panel, plus the pictures both schemes share.
    for (const int memberCode : { -1, 8 })
    {
        devices->setMemberCode(memberCode);
        const bool dark = memberCode == 8;
        const auto pictures = MainComponent::picturesOfTheFirstPaint();
        EXPECT_TRUE(contains(pictures, dark ? "Favorite/Panel.dark" : "Favorite/Panel")) << memberCode;
        EXPECT_TRUE(contains(pictures, dark ? "Logo/Product.dark" : "Logo/Product")) << memberCode;
        EXPECT_FALSE(contains(pictures, dark ? "Favorite/Panel" : "Favorite/Panel.dark")) << memberCode;
        EXPECT_TRUE(contains(pictures, "Header/DisplayFrame"));
        EXPECT_TRUE(contains(pictures, "Tuning/PageSelector"));
        // At least 13 pictures, and every one must decode; the index in the message names any that
        // fails.
        EXPECT_GE(pictures.size(), 13u);
        for (const auto& picture : pictures)
            EXPECT_TRUE(artwork::decodeShared(picture).isValid()) << memberCode << " picture " << (&picture - pictures.data());
    }
    // Restores the standard scheme for the tests that follow.
    devices->setMemberCode(-1);
}
