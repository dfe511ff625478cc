#include "tests/menu/FileCommandFixture.h"

#include "data/PresetData.h"
#include "files/FileResultCodes.h"
#include "files/PresetFileReader.h"
#include "ui/presets/PresetInformationEditComponent.h"

#include <memory>

using menu_test::ScriptedCommandSeam;

namespace
{
class PresetFileCommandsTest : public menu_test::FileCommandTest
{
protected:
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

std::function<int(juce::Component&)> endDialog(Ending ending)
{
    return [ending](juce::Component& content) {
        auto& dialog = dynamic_cast<PresetInformationEditComponent&>(content);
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
        SetUp();
        seam.asked.clear();
        const auto target = folder.file(juce::String(c.name).removeCharacters(" ") + ".svtnpreset");
        if (c.chooseFile)
            seam.saveAnswers.push_back(target);
        seam.dialogAnswers.push_back(endDialog(c.ending));

        EXPECT_TRUE(isEnabled(CommandIds::fileSavePreset));
        EXPECT_TRUE(invoke(CommandIds::fileSavePreset));
        EXPECT_EQ(seam.asked[0].title, CQVWResource::getString("FileSavePresetTitle"));
        EXPECT_EQ(seam.asked[0].detail, "*.svtnpreset");
        if (c.chooseFile)
        {
            ASSERT_EQ(seam.asked.size(), 2u);
            EXPECT_EQ(seam.asked[1].title, CQVWResource::getString("PresetInformationEditTitle"));
            EXPECT_TRUE(seam.asked[1].modalStateSet);
        }
        else
        {
            EXPECT_EQ(seam.asked.size(), 1u);
        }
        EXPECT_EQ(target.existsAsFile(), c.written);
        EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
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
    EXPECT_EQ(seam.alertMessages(), std::vector<juce::String> { readAlert(FileReadError::FailedToImportPresetData, unreadable) });
    EXPECT_TRUE(presets.empty());

    // A preset library saved by Save Preset installs and is listed with its programs.
    const auto saved = folder.file("Saved.svtnpreset");
    seam.saveAnswers.push_back(saved);
    seam.dialogAnswers.push_back(endDialog(Ending::ok));
    ASSERT_TRUE(invoke(CommandIds::fileSavePreset));
    seam.openAnswers.push_back(saved);
    EXPECT_TRUE(invoke(CommandIds::fileImportPresetFile));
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

    dialog.getVersionSlider().setValue(1001);
    EXPECT_EQ(dialog.getVersionSlider().getValue(), 1000.0);
    dialog.getProgramCountSlider().setValue(0);
    EXPECT_EQ(dialog.getProgramCountSlider().getValue(), 1.0);
    EXPECT_FALSE(dialog.getVersionSlider().isTextBoxEditable());

    dialog.getVersionSlider().setValue(1);
    dialog.buttonClicked(&dialog.getOkButton());
    EXPECT_TRUE(dialog.wasConfirmed());
    const auto& information = dialog.getInformation();
    EXPECT_TRUE(information.DataID.isEmpty() && information.Name.isEmpty() && information.Author.isEmpty()
                && information.Date.isEmpty() && information.Copyright.isEmpty() && information.Prefix.isEmpty());
    EXPECT_EQ(information.Version, 1);
    EXPECT_EQ(information.NumOfProg, 1);
}
