/*
 * Exercises the preset-library commands Save Preset, Import Preset File and Delete Preset File
 * through FileCommandTest's scripted seam. The seam answers file choosers and dialogs from queued
 * answers, and records each request in `asked` and each alert. Save Preset asks for a file, then
 * for the library's information, and writes only after OK. The written library keeps program
 * binaries but drops programmer and comment texts. Import installs a readable file into the preset
 * list or raises one read alert. The last test writes damaged indexes by hand and checks the
 * preset window's tree and deletion over them.
 */
#include "tests/menu/FileCommandFixture.h"

#include "data/PresetData.h"
#include "files/FactoryPresetData.h"
#include "files/FileResultCodes.h"
#include "files/PresetFileManager.h"
#include "files/PresetFileReader.h"
#include "files/PresetFileWriter.h"
#include "startup/StartupConfiguration.h"
#include "tests/support/FreshPresetFolder.h"
#include "ui/presets/PresetInformationEditComponent.h"
#include "ui/presets/PresetListComponent.h"
#include "ui/presets/PresetWindowManager.h"

#include <memory>

using menu_test::ScriptedCommandSeam;

namespace
{
class PresetFileCommandsTest : public menu_test::FileCommandTest
{
protected:
    // Names programs 0 and 150 and gives them texts, so the save test can show the texts are left
    // out of the file but kept in the library.
    void SetUp() override
    {
        menu_test::FileCommandTest::SetUp();
        for (int number : { 0, 150 })
        {
            auto& program = library().getProgramData(number);
            program.setProgramName("Preset " + std::to_string(number));
            program.information.programmer = "Someone";
            program.information.comment = "Kept in the library";
        }
    }

    static std::vector<juce::String> installedDataIds()
    {
        std::vector<juce::String> ids;
        for (const auto& preset : x52718_data::DataCenter::getInstance()->presetLibrary.presetData)
            ids.push_back(preset.information.DataID);
        return ids;
    }
};

// How the information dialog ends: with its OK after filling the fields, with its Cancel, or
// without either (Escape or the close button, which the dialog window reports as 0).
enum class Ending { ok, cancel, escape };

// Builds a scripted answer for the information dialog. It fills every field, then for ok or cancel
// clicks that button and returns its result code. For escape it clicks nothing and returns 0, as
// the window reports.
std::function<int(juce::Component&)> endDialog(Ending ending)
{
    return [ending](juce::Component& content) {
        auto& dialog = dynamic_cast<PresetInformationEditComponent&>(content);
        // The save test reads these values back from the written file.
        dialog.getDataIdEditor().setText("svtn.test.preset");
        dialog.getDisplayNameEditor().setText("Test Preset");
        dialog.getAuthorEditor().setText("An Author");
        dialog.getDateEditor().setText("2026-12-14");
        dialog.getCopyrightEditor().setText("(c) nobody");
        dialog.getVersionSlider().setValue(3);
        dialog.getProgramCountSlider().setValue(64);
        switch (ending)
        {
            case Ending::ok: dialog.buttonClicked(&dialog.getOkButton()); return PresetInformationEditComponent::okResult;
            case Ending::cancel: dialog.buttonClicked(&dialog.getCancelButton()); return PresetInformationEditComponent::cancelResult;
            case Ending::escape: break;
        }
        return 0;
    };
}
} // namespace

TEST_F(PresetFileCommandsTest, SavePresetWritesOnlyAfterOkWithTheInformationAndWithoutProgramTexts)
{
    const struct
    {
        const char* name;
        bool chooseFile;
        Ending ending;
        bool written;
    } cases[] = {
        { "OK", true, Ending::ok, true },
        { "Cancel", true, Ending::cancel, false },
        { "Escape or close", true, Ending::escape, false },
        { "chooser cancelled", false, Ending::ok, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // SetUp runs again at the start of each pass so every case starts from the named programs.
        // `asked` is also cleared by hand.
        SetUp();
        seam.asked.clear();
        // The file name is the case name without spaces, so no case sees another's file.
        const auto target = folder.file(juce::String(c.name).removeCharacters(" ") + ".svtnpreset");
        // With no queued save answer the chooser ends without a file, so only one request is asked
        // and nothing is written.
        if (c.chooseFile)
            seam.saveAnswers.push_back(target);
        seam.dialogAnswers.push_back(endDialog(c.ending));

        EXPECT_TRUE(isEnabled(CommandIds::fileSavePreset));
        EXPECT_TRUE(invoke(CommandIds::fileSavePreset));
        EXPECT_EQ(seam.asked[0].title, CQVWResource::getString("FileSavePresetTitle"));
        // The request's detail carries the file pattern offered.
        EXPECT_EQ(seam.asked[0].detail, "*.svtnpreset");
        if (c.chooseFile)
        {
            ASSERT_EQ(seam.asked.size(), 2u);
            EXPECT_EQ(seam.asked[1].title, CQVWResource::getString("PresetInformationEditTitle"));
            // The information dialog must run with the modal state set.
            EXPECT_TRUE(seam.asked[1].modalStateSet);
        }
        else
        {
            EXPECT_EQ(seam.asked.size(), 1u);
        }
        EXPECT_EQ(target.existsAsFile(), c.written);
        EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
        // Saving must neither install the library nor add an undo step.
        EXPECT_TRUE(x52718_data::DataCenter::getInstance()->presetLibrary.presetData.empty()) << "not installed";
        EXPECT_EQ(undoSteps(), 0);
        if (! c.written)
            continue;

        auto back = std::make_unique<x52718_data::PresetData>();
        ASSERT_EQ(x52718_file::PresetFileReader(back.get()).read(target), 0);
        EXPECT_EQ(back->information.DataID, "svtn.test.preset");
        EXPECT_EQ(back->information.Name, "Test Preset");
        EXPECT_EQ(back->information.Author, "An Author");
        EXPECT_EQ(back->information.Date, "2026-12-14");
        EXPECT_EQ(back->information.Copyright, "(c) nobody");
        EXPECT_EQ(back->information.Version, 3);
        EXPECT_EQ(back->information.NumOfProg, 64);
        for (int number : { 0, 150 })
        {
            // Program binaries match the library, while programmer and comment are empty in the
            // file and still set in the library.
            EXPECT_EQ(back->programData[(size_t) number].binary, library().getProgramData(number).binary);
            EXPECT_TRUE(back->programData[(size_t) number].information.programmer.isEmpty());
            EXPECT_TRUE(back->programData[(size_t) number].information.comment.isEmpty());
            EXPECT_EQ(library().getProgramData(number).information.comment, "Kept in the library");
        }
    }
}

TEST_F(PresetFileCommandsTest, ImportPresetFileInstallsWhatReadsAndReportsWhatDoesNot)
{
    auto& presets = x52718_data::DataCenter::getInstance()->presetLibrary.presetData;
    presets.clear();

    const auto unreadable = folder.file("Unreadable.svtnpreset");
    ASSERT_TRUE(unreadable.replaceWithText("not a preset library"));
    seam.openAnswers.push_back(unreadable);
    EXPECT_TRUE(isEnabled(CommandIds::fileImportPresetFile));
    EXPECT_TRUE(invoke(CommandIds::fileImportPresetFile));
    EXPECT_EQ(seam.asked[0].title, CQVWResource::getString("FileImportPresetTitle"));
    EXPECT_EQ(seam.asked[0].detail, "*.svtnpreset");
    // A file that is not a preset library raises a single read alert naming it and installs
    // nothing.
    EXPECT_EQ(seam.alertMessages(), std::vector<juce::String> { readAlert(FileReadError::FailedToImportPresetData, unreadable) });
    EXPECT_TRUE(presets.empty());

    // A preset library saved by Save Preset installs and is listed with its programs.
    const auto saved = folder.file("Saved.svtnpreset");
    // Produces a readable library through Save Preset, answered with OK, then imports it.
    seam.saveAnswers.push_back(saved);
    seam.dialogAnswers.push_back(endDialog(Ending::ok));
    ASSERT_TRUE(invoke(CommandIds::fileSavePreset));
    seam.openAnswers.push_back(saved);
    EXPECT_TRUE(invoke(CommandIds::fileImportPresetFile));
    // Still one alert, the one from the unreadable file.
    EXPECT_EQ(seam.alertMessages().size(), 1u);
    EXPECT_EQ(installedDataIds(), std::vector<juce::String> { "svtn.test.preset" });
    EXPECT_EQ(presets[0].information.NumOfProg, 64);
    EXPECT_EQ(presets[0].programData[150].binary, library().getProgramData(150).binary);
    EXPECT_TRUE(saved.existsAsFile()) << "installing keeps the source";
    EXPECT_EQ(undoSteps(), 0);
}

TEST(PresetInformationEditComponent, StartsEmptyAndKeepsItsSlidersInRange)
{
    PresetInformationEditComponent dialog;
    EXPECT_EQ(dialog.getWidth(), 480);
    EXPECT_EQ(dialog.getHeight(), 380);
    EXPECT_FALSE(dialog.wasConfirmed());

    // Out-of-range values are held within the slider's range: 1001 becomes 1000 and 0 becomes 1.
    dialog.getVersionSlider().setValue(1001);
    EXPECT_EQ(dialog.getVersionSlider().getValue(), 1000.0);
    dialog.getProgramCountSlider().setValue(0);
    EXPECT_EQ(dialog.getProgramCountSlider().getValue(), 1.0);
    EXPECT_FALSE(dialog.getVersionSlider().isTextBoxEditable());

    dialog.getVersionSlider().setValue(1);
    // OK with untouched text fields yields empty strings, Version 1, and NumOfProg 1, the count
    // slider's value after the clamp.
    dialog.buttonClicked(&dialog.getOkButton());
    EXPECT_TRUE(dialog.wasConfirmed());
    const auto& information = dialog.getInformation();
    EXPECT_TRUE(information.DataID.isEmpty() && information.Name.isEmpty() && information.Author.isEmpty()
                && information.Date.isEmpty() && information.Copyright.isEmpty() && information.Prefix.isEmpty());
    EXPECT_EQ(information.Version, 1);
    EXPECT_EQ(information.NumOfProg, 1);
}

namespace
{
// The preset window's tree, shown.
juce::TreeView& presetTree()
{
    // Shows the preset window when it is not open yet, so the tree exists for the caller.
    auto* windows = x52718_ui::PresetWindowManager::getInstance();
    if (windows->getWindow() == nullptr)
        windows->showWindow();
    auto* list = dynamic_cast<PresetListComponent*>(windows->getWindow()->getContentComponent());
    EXPECT_NE(list, nullptr);
    return list->getTreeView();
}

void closePresetWindow()
{
    auto* windows = x52718_ui::PresetWindowManager::getInstance();
    // Runs the window manager's pending asynchronous update at once instead of leaving it to the
    // message loop.
    windows->triggerAsyncUpdate();
    windows->handleUpdateNowIfNeeded();
}

// The DataIDs of the preset list, an unreadable one marked with "!".
juce::StringArray listedPresets()
{
    juce::StringArray ids;
    for (const auto& preset : x52718_data::DataCenter::getInstance()->presetLibrary.presetData)
        ids.add((preset.unreadable ? "!" : "") + preset.information.DataID);
    return ids;
}
} // namespace

// The preset window over damaged indexes and installed files, read as a start reads them (the
// factory library installed, then the list). Every entry keeps its place, one whose file cannot be
// read shown as such, without programs; the entries after it are listed; the user is told once,
// naming the file. Delete Preset File removes each entry the user can select, an unreadable one
// included, except the factory library, wherever it stands.
TEST_F(PresetFileCommandsTest, ThePresetWindowOverDamagedIndexesListsWhatReadsAndDeletesEachEntry)
{
    using x52718_file::PresetFileManager;
    const juce::String factory = x52718_file::FactoryPresetData::dataId;
    // Builds one index entry whose File names the DataID with the installed extension.
    const auto entry = [](const std::string& id) { return "<Preset><DataID>" + id + "</DataID><File>" + id + ".isvtnpreset</File></Preset>"; };
    const auto indexOf = [](const std::string& entries) { return "<sorvatone_PresetInformation>" + entries + "</sorvatone_PresetInformation>"; };
    const std::string factoryEntry = entry(factory.toStdString());
    struct Row
    {
        const char* name;
        std::string index;
        juce::StringArray listed;
    };
    // Each row gives the raw index text and the listing expected from it, with "!" marking the
    // entry whose file cannot be read.
    const Row rows[] = {
        { "an unreadable first entry", indexOf(entry("MyStudio") + entry("Other") + factoryEntry), { "!MyStudio", "Other", factory } },
        { "an unreadable middle entry", indexOf(factoryEntry + entry("MyStudio") + entry("Other")), { factory, "!MyStudio", "Other" } },
        { "a salvaged index whose factory entry moved", indexOf(entry(factory.toStdString() + "\xe9") + entry("Other")), { "Other", factory } },
    };

    // One fresh preset folder serves the whole test. Each row removes its contents below.
    svtn_test::FreshPresetFolder freshFolder;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        closePresetWindow();
        svtn_test::FreshPresetFolder::remove();
        const auto presets = PresetFileManager::getPresetFolder();
        // Drops the file manager so the next use creates it anew over the new folder. Deleting a
        // null pointer does nothing, so this also works when no manager exists.
        delete PresetFileManager::getInstanceWithoutCreating();
        // MyStudio's installed copy is cut short; Other's is whole.
        for (const char* id : { "MyStudio", "Other" })
        {
            auto preset = std::make_unique<x52718_data::PresetData>();
            preset->information.DataID = id;
            preset->information.Name = id;
            // Both libraries are written straight into the preset folder under the names the index
            // entries give.
            ASSERT_EQ(x52718_file::PresetFileWriter(preset.get()).write(presets.getChildFile(juce::String(id) + ".isvtnpreset")), 0);
        }
        const auto myStudio = presets.getChildFile("MyStudio.isvtnpreset");
        juce::MemoryBlock whole;
        ASSERT_TRUE(myStudio.loadFileAsData(whole));
        // Cuts MyStudio's copy to half its bytes. The reader must then fail, and its code builds
        // the expected alert.
        ASSERT_TRUE(myStudio.replaceWithData(whole.getData(), whole.getSize() / 2));
        auto cut = std::make_unique<x52718_data::PresetData>();
        const int code = x52718_file::PresetFileReader(cut.get()).read(myStudio);
        ASSERT_NE(code, 0);
        // Writes the index text as raw bytes, replacing the one the folder had.
        ASSERT_TRUE(presets.getChildFile(PresetFileManager::indexFileName).replaceWithData(row.index.data(), row.index.size()));
        seam.asked.clear();

        installAndReadPresetLibraries();
        EXPECT_EQ(listedPresets(), row.listed);
        // Pending messages are delivered before alerts are counted, so an alert posted by the read
        // is seen.
        ASSERT_TRUE(svtn_test::deliverPendingMessages());
        const bool withUnreadable = row.listed.contains("!MyStudio");
        EXPECT_EQ(seam.alertMessages(), withUnreadable ? std::vector<juce::String> { readAlert(code, myStudio) } : std::vector<juce::String> {});
        ASSERT_TRUE(svtn_test::deliverPendingMessages());
        auto* root = presetTree().getRootItem();
        ASSERT_EQ(root->getNumSubItems(), row.listed.size());
        for (int i = 0; i < row.listed.size(); ++i)
        {
            const bool unreadable = row.listed[i].startsWith("!");
            // A readable library shows 200 programs. An unreadable one shows none and does not
            // offer to expand.
            EXPECT_EQ(root->getSubItem(i)->getNumSubItems(), unreadable ? 0 : 200) << i;
            EXPECT_EQ(root->getSubItem(i)->mightContainSubItems(), ! unreadable) << i;
        }

        // Told once: an import that reads the list again says nothing more of it.
        auto later = std::make_unique<x52718_data::PresetData>();
        later->information.DataID = "Later";
        const auto laterFile = folder.file("later.svtnpreset");
        ASSERT_EQ(x52718_file::PresetFileWriter(later.get()).write(laterFile), 0);
        seam.openAnswers.push_back(laterFile);
        EXPECT_TRUE(invoke(CommandIds::fileImportPresetFile));
        EXPECT_EQ(seam.alertMessages().size(), withUnreadable ? 1u : 0u);
        auto expected = row.listed;
        expected.add("Later");
        EXPECT_EQ(listedPresets(), expected);

        // Each entry selected in the window in turn, the first first: the factory library stays,
        // every other one leaves the index, on disk as in the list.
        while (expected.size() > 1)
        {
            ASSERT_TRUE(svtn_test::deliverPendingMessages());
            // When the factory heads the list, deleting it is tried first and must change nothing,
            // then position 1 goes. Row 2 runs {factory, !MyStudio, Other, Later}: this removes
            // !MyStudio, Other, then Later, leaving the factory alone.
            const int position = expected[0] == factory ? 1 : 0;
            if (position == 1)
            {
                // Selecting with the second argument true deselects any other item first, so only
                // this entry is marked.
                presetTree().getRootItem()->getSubItem(0)->setSelected(true, true);
                EXPECT_TRUE(invoke(CommandIds::optionDeletePresetFile));
                EXPECT_EQ(listedPresets(), expected) << "the factory library stays";
            }
            presetTree().getRootItem()->getSubItem(position)->setSelected(true, true);
            EXPECT_TRUE(invoke(CommandIds::optionDeletePresetFile));
            expected.remove(position);
            EXPECT_EQ(listedPresets(), expected);
        }
        // Only the factory's entry remains in the index on disk.
        EXPECT_EQ(juce::parseXML(presets.getChildFile(PresetFileManager::indexFileName))->getNumChildElements(), 1);
        EXPECT_EQ(seam.alertMessages().size(), withUnreadable ? 1u : 0u);
    }
    // Leaves no preset window or preset list for later tests.
    closePresetWindow();
    x52718_data::DataCenter::getInstance()->presetLibrary.presetData.clear();
}
