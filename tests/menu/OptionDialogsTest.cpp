/*
 * Drives the Options menu commands through the menu's command target and checks what they show and
 * change. The About box runs in a real modal dialog through RealDialogSeam, whose `step` callback
 * inspects and closes it from inside the modal loop. The debug window is opened, reused, and
 * opened again after its asynchronous close. Delete Preset File runs over a preset folder seeded
 * with five installed libraries. The last two tests check the About picture and the box's drawing
 * directly, without any menu.
 */
#include "tests/menu/MenuTestSupport.h"
#include "tests/menu/OptionsTestSupport.h"
#include "tests/menu/ScriptedCommandSeam.h"

#include "data/CQVWResource.h"
#include "app/CurrentProgramData.h"
#include "app/ErrorMessageKeys.h"
#include "app/FileOperations.h"
#include "data/DataCenter.h"
#include "files/FactoryPresetData.h"
#include "files/PresetFileManager.h"
#include "files/PresetFileWriter.h"
#include "midi/LiveSendSink.h"
#include "midi/MidiCommunicationManager.h"
#include "resources/Artwork.h"
#include "files/FileResultCodes.h"
#include "tests/support/FreshPresetFolder.h"
#include "tests/support/ScopedFileSizeLimit.h"
#include "tests/support/TestSupport.h"
#include "ui/dialogs/AboutComponent.h"
#include "ui/window/DebugWindowManager.h"

using namespace options_test;
using x52718_file::PresetFileManager;

namespace
{
// Menu fixture whose dialogs really run modally: a RealDialogSeam is put in place of the dialog
// seam for the whole test.
class OptionDialogsTest : public menu_test::MenuTest
{
protected:
    RealDialogSeam seam;
    // Members are built in declaration order and destroyed in reverse, so this replacement is
    // built after the seam it refers to and removed before the seam goes away.
    ui::DialogSeam::ScopedReplacement replacement { seam };
};

// Calls the component's own mouseDown handler directly, with no hit testing by the desktop. The
// event carries empty modifiers, one click and no drag, at (300, 200), which lies inside the 600
// by 400 About box.
void clickOn(juce::Component& component)
{
    // The same instant serves as the event time and the mouse-down time, so the event reports no
    // delay between them.
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> where(300.0f, 200.0f);
    component.mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), where, {}, 1.0f, 0.0f,
                                         0.0f, 0.0f, 0.0f, &component, &component, now, where, now, 1, false));
}
} // namespace

TEST_F(OptionDialogsTest, TheAboutBoxShowsTheVersionAndClosesOnAClickOrEscape)
{
    // Both ways of closing run through the same checks. `results` is cleared each pass but
    // `titles` is not, so titles ends with two entries, which the check after the loop relies on.
    for (const bool escape : { false, true })
    {
        SCOPED_TRACE(escape ? "escape" : "click");
        seam.results.clear();
        bool modalWhileShown = false;
        juce::String version;
        juce::Rectangle<int> size;
        // Runs inside the modal loop from the seam's timer. It records the modal flag, label text
        // and bounds while the box is up, because they are gone once invoke returns. Returning
        // true stops further calls.
        seam.step = [&](juce::Component& content, juce::DialogWindow& window) {
            modalWhileShown = ui::ModalDialogState::getInstance()->isModalDialogOpen();
            // A reference dynamic_cast throws std::bad_cast if some other component was shown.
            auto& about = dynamic_cast<AboutComponent&>(content);
            version = about.getVersionLabel().getText();
            size = about.getLocalBounds();
            if (escape)
                pressEscape(window);
            else
                clickOn(about);
            return true;
        };

        // invoke returns only after the dialog has ended, because the seam's runModalDialog blocks
        // until then.
        EXPECT_TRUE(invoke(CommandIds::optionAbout));

        // A click and Escape must both end the dialog with 0. A box still open after the seam's
        // ten-second limit would record -1 instead.
        EXPECT_EQ(seam.results, std::vector<int> { 0 });
        EXPECT_EQ(seam.titles.strings.getLast(), CQVWResource::getString("AboutDialogTitle"));
        // Adjacent string literals join at compile time, so the label must read exactly the prefix
        // followed by the build's version macro.
        EXPECT_EQ(version, "version: " JUCE_APPLICATION_VERSION_STRING);
        EXPECT_EQ(size, juce::Rectangle<int>(0, 0, 600, 400));
        EXPECT_TRUE(modalWhileShown);
        // The flag, seen as true inside the loop, must be false again after either way of ending.
        EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
    }

    // Refused while another dialog is open.
    ui::ModalDialogState::getInstance()->setModalDialogOpen(true);
    // With the flag forced on, both option dialogs report themselves disabled.
    EXPECT_FALSE(isEnabled(CommandIds::optionAbout));
    EXPECT_FALSE(isEnabled(CommandIds::optionPreferences));
    // Performing the command directly, past the enablement check, still reports it handled, yet no
    // third dialog is shown: titles keeps only the two entries from the loop.
    EXPECT_TRUE(x52718_menu::ApplicationMenuManager::getInstance()->getCommandTarget().perform(
        juce::ApplicationCommandTarget::InvocationInfo(CommandIds::optionAbout)));
    EXPECT_EQ(seam.titles.size(), 2);
}

// The manager holds at most one debug window: a second open returns the same one, and a new one
// appears only after the old one is gone.
TEST_F(OptionDialogsTest, TheDebugWindowOpensOnceAndAgainAfterItClosed)
{
    auto* manager = x52718_debug::DebugWindowManager::getInstance();
    EXPECT_TRUE(invoke(CommandIds::optionOpenDebugWindow));
    auto* first = manager->getWindow();
    ASSERT_NE(first, nullptr);
    // A second open while the window is up must reuse it, not create another.
    EXPECT_TRUE(invoke(CommandIds::optionOpenDebugWindow));
    EXPECT_EQ(manager->getWindow(), first);
    EXPECT_EQ(first->getName(), "Debug Window");
    EXPECT_FALSE(first->isUsingNativeTitleBar());
    EXPECT_EQ(first->getContentComponent()->getWidth(), 600);

    // Pressing close does not remove the window at once: the manager still returns it until the
    // message loop has run the asynchronous teardown, which runMessageLoopUntil waits for.
    first->closeButtonPressed();
    EXPECT_EQ(manager->getWindow(), first);
    EXPECT_TRUE(svtn_test::runMessageLoopUntil([&] { return manager->getWindow() == nullptr; }));

    EXPECT_TRUE(invoke(CommandIds::optionOpenDebugWindow));
    EXPECT_NE(manager->getWindow(), nullptr);
    // Runs the manager's pending asynchronous update immediately instead of leaving it to a later
    // message loop, before the test ends.
    manager->triggerAsyncUpdate();
    manager->handleUpdateNowIfNeeded();
}

namespace
{
// A preset folder holding installed libraries "Lib 0" to "Lib n-1", read into the preset list.
class DeletePresetFileTest : public OptionDialogsTest
{
protected:
    // Nothing is sent: the preset programs made current here go to a sink that drops them.
    struct IgnoringSink : x52718_midi::LiveSendSink
    {
        void queueCurrentProgram(const x52718_data::ProgramData&) override {}
        void queueCurrentTuneScale(const x52718_data::TuneScaleData&) override {}
        void queueCurrentTuneOct(const x52718_data::TuneOctData&) override {}
    } sink;

    void SetUp() override
    {
        OptionDialogsTest::SetUp();
        // The sink is a member of this fixture, so TearDown hands the manager null before the
        // fixture, and the sink with it, is destroyed.
        x52718_midi::MidiCommunicationManager::getInstance()->setLiveSendSink(&sink);
        // Builds five libraries. Index 0 carries the factory DataID, which deletion must skip; the
        // others use their name as DataID.
        for (int n = 0; n < 5; ++n)
        {
            x52718_data::PresetData preset;
            // The first is the factory library, known by its DataID.
            preset.information.DataID = n == 0 ? juce::String(x52718_file::FactoryPresetData::dataId) : "Lib " + juce::String(n);
            preset.information.Name = "Lib " + juce::String(n);
            // Each library is written to its own file in a separate temporary folder, then
            // installed from there.
            const auto file = sources.file("source" + juce::String(n) + ".svtnpreset");
            // The writer returns 0 on success, as do the reader and reloadPresets below.
            ASSERT_EQ(x52718_file::PresetFileWriter(&preset).write(file), 0);
            ASSERT_TRUE(manager().installPresetFile(file));
        }
        // Reading the index back builds the in-memory list. The asserted names pin its order to
        // install order, Lib 0 to Lib 4.
        ASSERT_EQ(reloadPresets(), 0);
        ASSERT_EQ(loadedNames(), juce::StringArray({ "Lib 0", "Lib 1", "Lib 2", "Lib 3", "Lib 4" }));
    }

    void TearDown() override
    {
        // The current-program selection refers to the list by index, so it is cleared before the
        // list is emptied.
        x52718_data::CurrentProgramData::getInstance()->clearSelection();
        x52718_data::DataCenter::getInstance()->presetLibrary.presetData.clear();
        x52718_midi::MidiCommunicationManager::getInstance()->setLiveSendSink(nullptr);
        OptionDialogsTest::TearDown();
    }

    static PresetFileManager& manager() { return *PresetFileManager::getInstance(); }

    static juce::StringArray loadedNames()
    {
        juce::StringArray names;
        for (const auto& preset : x52718_data::DataCenter::getInstance()->presetLibrary.presetData)
            names.add(preset.information.Name);
        return names;
    }

    // The DataIDs the index file on disk lists.
    static juce::StringArray indexedOnDisk()
    {
        juce::StringArray ids;
        // parseXML yields null for a missing or unparsable file, so either gives an empty list.
        if (auto document = juce::parseXML(PresetFileManager::getPresetFolder().getChildFile(PresetFileManager::indexFileName)))
            for (const auto* entry : document->getChildIterator())
                ids.add(entry->getChildElementAllSubText("DataID", {}));
        return ids;
    }

    svtn_test::FreshPresetFolder freshFolder;
    svtn_test::ScopedTempFolder sources;
};
} // namespace

TEST_F(DeletePresetFileTest, MarkedLibrariesLeaveTheIndexButTheFirstAndTheFilesStay)
{
    // Counts only files directly in the preset folder, not in subfolders, to prove deletion
    // removes no file.
    const auto filesBefore = PresetFileManager::getPresetFolder().findChildFiles(juce::File::findFiles, false).size();
    // The current program is program 9 of library 2.
    x52718_data::CurrentProgramData::getInstance()->selectPresetProgram(2, 9);
    // The marks include a duplicate 3, the factory's 0, and the out-of-range 17 and -2. Only
    // libraries 1 and 3 are expected to go, each once.
    manager().selectedPresets = { 3, 1, 0, 3, 17, -2 };

    EXPECT_TRUE(invoke(CommandIds::optionDeletePresetFile));

    // With 1 and 3 gone, Lib 2 moves from position 2 to position 1. That is why presetIndex below
    // becomes 1 while programIndex stays 9.
    EXPECT_EQ(loadedNames(), juce::StringArray({ "Lib 0", "Lib 2", "Lib 4" }));
    // The index lists the factory by its DataID, which differs from its name "Lib 0".
    EXPECT_EQ(indexedOnDisk(), juce::StringArray({ x52718_file::FactoryPresetData::dataId, "Lib 2", "Lib 4" }));
    EXPECT_EQ(PresetFileManager::getPresetFolder().findChildFiles(juce::File::findFiles, false).size(), filesBefore);
    // A successful delete empties the marks.
    EXPECT_TRUE(manager().selectedPresets.empty());
    auto* current = x52718_data::CurrentProgramData::getInstance();
    EXPECT_EQ(current->source, x52718_data::CurrentProgramData::presetProgram);
    EXPECT_EQ(current->presetIndex, 1) << "the current program follows its library";
    EXPECT_EQ(current->programIndex, 9);

    // The current program's own library goes: nothing is current.
    manager().selectedPresets = { 1 };
    // Position 1 now holds Lib 2, the current program's library, so its removal clears the
    // selection.
    EXPECT_TRUE(invoke(CommandIds::optionDeletePresetFile));
    EXPECT_EQ(loadedNames(), juce::StringArray({ "Lib 0", "Lib 4" }));
    EXPECT_EQ(current->source, x52718_data::CurrentProgramData::nothing);
}

TEST_F(DeletePresetFileTest, NothingOrOnlyTheFactoryLibraryMarkedChangesNothing)
{
    const auto indexFile = PresetFileManager::getPresetFolder().getChildFile(PresetFileManager::indexFileName);
    const auto before = indexFile.loadFileAsString();
    // Two cases, no marks and only the factory marked. Each must leave the index text unchanged,
    // all five libraries listed, and the marks kept, whereas a successful delete empties them.
    for (const auto& marked : { std::vector<int> {}, std::vector<int> { 0 } })
    {
        manager().selectedPresets = marked;
        EXPECT_TRUE(invoke(CommandIds::optionDeletePresetFile));
        EXPECT_EQ(manager().selectedPresets, marked) << "the marks stay";
        EXPECT_EQ(indexFile.loadFileAsString(), before);
        EXPECT_EQ(loadedNames().size(), 5);
    }
}

// A full disk stands in for any index that cannot be written: the libraries stay listed, as the
// index on disk still lists them, and the alert of a failed write names the index.
TEST_F(DeletePresetFileTest, AnIndexThatCannotBeWrittenKeepsTheListAndSaysSo)
{
    const auto indexFile = PresetFileManager::getPresetFolder().getChildFile(PresetFileManager::indexFileName);
    const auto before = indexFile.loadFileAsString();
    auto* current = x52718_data::CurrentProgramData::getInstance();
    current->selectPresetProgram(2, 9);
    // Declared after `alerts` and destroyed before it. While in scope, this replacement takes the
    // fixture seam's place, so the alert is collected by `alerts`.
    menu_test::ScriptedCommandSeam alerts;
    ui::DialogSeam::ScopedReplacement answering { alerts };
    manager().selectedPresets = { 3, 1 };

    {
        // A 16-byte file size limit makes writing the index fail. The test stops if the limit
        // could not be put in place. Leaving the block ends the limit, so the checks and the
        // second delete run without it.
        svtn_test::ScopedFileSizeLimit sizeLimit(16);
        ASSERT_TRUE(sizeLimit.active);
        EXPECT_TRUE(invoke(CommandIds::optionDeletePresetFile));
    }

    // The expected alert is the write-data message, a blank line, then the index's full path.
    const auto alert = CQVWResource::getString(WriteErrorKeys[FileWriteError::WriteData]) + "\n\n" + indexFile.getFullPathName();
    EXPECT_EQ(alerts.alertMessages(), std::vector<juce::String> { alert });
    EXPECT_EQ(loadedNames(), juce::StringArray({ "Lib 0", "Lib 1", "Lib 2", "Lib 3", "Lib 4" }));
    EXPECT_EQ(indexFile.loadFileAsString(), before);
    EXPECT_EQ(manager().selectedPresets, std::vector<int>({ 3, 1 })) << "the marks stay";
    // No library left the list, so the current program keeps library 2.
    EXPECT_EQ(current->presetIndex, 2);

    // Written again, the same marks remove the same libraries: the index in memory was put back
    // as it was.
    EXPECT_TRUE(invoke(CommandIds::optionDeletePresetFile));
    EXPECT_EQ(indexedOnDisk(), juce::StringArray({ x52718_file::FactoryPresetData::dataId, "Lib 2", "Lib 4" }));
    EXPECT_EQ(loadedNames(), juce::StringArray({ "Lib 0", "Lib 2", "Lib 4" }));
    EXPECT_EQ(alerts.alertMessages().size(), 1u);
}

TEST(AboutPicture, IsTwiceTheBoxAndWhiteWhereTheBoxWritesItsTexts)
{
    const auto picture = artwork::getImage("About/Picture");
    ASSERT_TRUE(picture.isValid());
    // The picture is drawn at twice the box's size, so box coordinates double. The check below
    // samples rows 736 to 783, every 7th row and every 13th column, and every sample must be pure
    // white.
    EXPECT_EQ(picture.getWidth(), 2 * AboutComponent::width);
    EXPECT_EQ(picture.getHeight(), 2 * AboutComponent::height);
    // The labels sit at y 368 to 392 of the box, drawn in black.
    for (int y = 2 * 368; y < 2 * 392; y += 7)
        for (int x = 0; x < picture.getWidth(); x += 13)
            ASSERT_EQ(picture.getPixelAt(x, y), juce::Colours::white) << x << ", " << y;
}

TEST(AboutBox, WritesItsTextsInBlackOnThePicturesWhiteFoot)
{
    AboutComponent about;
    const auto image = about.createComponentSnapshot(about.getLocalBounds());
    // For each label, counts the pixels of the rendered snapshot with brightness below 0.3 inside
    // the label's bounds. More than 50 must be dark.
    for (auto* label : { &about.getVersionLabel(), &about.getNoticeLabel() })
    {
        SCOPED_TRACE(label->getText().toStdString());
        int darkPixels = 0;
        const auto area = label->getBounds();
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                darkPixels += image.getPixelAt(x, y).getBrightness() < 0.3f ? 1 : 0;
        EXPECT_GT(darkPixels, 50) << "the text cannot be seen";
    }
}
