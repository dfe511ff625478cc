/*
 * Tests the Scala scale (.scl) and keyboard map (.kbm) commands. It covers the text
 * KeyboardMapExportText builds, the export that writes a scale then a map, an export-then-import
 * round trip, refused files and the tuning import dialog. A tuning entry is three bytes: a note
 * followed by a 14-bit fraction split over two 7-bit bytes, which centsOf and setEntry read and
 * write. An imported map is kept as importer state that the next scale import uses. That is why
 * imports put the map first, and why the fixture resets that mapping around each test.
 */
#include "tests/menu/FileCommandFixture.h"

#include "files/FileResultCodes.h"
#include "files/ScalaDataImporter.h"
#include "menu/KeyboardMapExportText.h"
#include "menu/ScalaTuningCommands.h"
#include "tuning/TuningImportComponent.h"

#include <cmath>

using menu_test::ScriptedCommandSeam;
using x52718_menu::KeyboardMapExportText;

namespace
{
juce::StringArray linesOf(const juce::String& text)
{
    juce::StringArray lines;
    // Splits on LF and insists each piece ends in CR. Only the empty piece after the final CR LF
    // may lack it, and that piece is dropped, so the count is the file's real lines.
    lines.addTokens(text, "\n", "");
    for (auto& line : lines)
    {
        EXPECT_TRUE(line.endsWithChar('\r') || line.isEmpty()) << "CR LF line ends";
        line = line.trimCharactersAtEnd("\r");
    }
    if (lines[lines.size() - 1].isEmpty())
        lines.remove(lines.size() - 1);
    return lines;
}

// The pitch of a tuning entry in cents; octave entries hold a signed 7-bit note.
double centsOf(const juce::uint8* entry, bool octave)
{
    // Example: the octave entry {127, 85, 120} gives note -1 and fraction 85*128+120 = 11000, so
    // -100 + 11000*100/16384 ≈ -32.86 cents.
    int note = entry[0];
    if (octave && note >= 64)
        note -= 128;
    return note * 100.0 + ((entry[1] << 7) | entry[2]) * 100.0 / 16384.0;
}

void setEntry(juce::uint8* entry, int note, int fraction)
{
    // The masks keep each byte within 7 bits. A note of -1 is stored as 127, which centsOf reads
    // back as -1 for octave entries.
    entry[0] = static_cast<juce::uint8>(note & 0x7F);
    entry[1] = static_cast<juce::uint8>((fraction >> 7) & 0x7F);
    entry[2] = static_cast<juce::uint8>(fraction & 0x7F);
}

class ScalaTuningCommandsTest : public menu_test::FileCommandTest
{
protected:
    void SetUp() override
    {
        menu_test::FileCommandTest::SetUp();
        // Clears any map a previous test imported, so a scale import here is not shaped by it.
        x52718_file::ScalaDataImporter::resetKeyboardMapping();
    }
    void TearDown() override
    {
        x52718_file::ScalaDataImporter::resetKeyboardMapping();
        menu_test::FileCommandTest::TearDown();
    }
};
} // namespace

// The reference note and frequency place the tuning's first entry; the map has one degree per key.
TEST(KeyboardMapExportText, ReferenceNoteAndFrequencyFollowTheFirstEntry)
{
    const struct
    {
        int size;
        float cents;
        const char* referenceNote;
        double frequency;
    } cases[] = {
        { 12, 0.0f, " 69", 440.0 },
        { 128, 0.0f, " 69", 440.0 },
        { 128, 150.0f, " 68", 452.893 },
        { 12, -30.0f, " 69", 432.441 },
        { 12, -250.0f, " 71", 427.474 }, // toward zero: two whole semitones down, half a semitone left
        { 128, 6000.0f, " 9", 440.0 },
    };
    // Whole semitones move the reference note toward zero and the rest sets the frequency. With
    // 150 cents, note 68 and 440*2^(50/1200) ≈ 452.893 Hz. With -250 cents, note 71 and
    // 440*2^(-50/1200) ≈ 427.474 Hz. With 6000 cents, 69-60 = 9 and 440 Hz.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cents);
        const auto lines = linesOf(KeyboardMapExportText::build(c.size, c.cents));
        // Sixteen header lines come before one mapping line per degree. The values read below sit
        // at even indices 2 to 14: size, first key 0, last key 127, middle note 60, reference
        // note, frequency and size again.
        ASSERT_EQ(lines.size(), 16 + c.size);
        EXPECT_EQ(lines[0], "! Export keltavine Librarian File");
        EXPECT_EQ(lines[2], juce::String(c.size));
        EXPECT_EQ(lines[4], "0");
        EXPECT_EQ(lines[6], "127");
        EXPECT_EQ(lines[8], "60");
        EXPECT_EQ(lines[10], c.referenceNote);
        EXPECT_TRUE(lines[12].startsWith(" "));
        // The frequency is printed with a leading space and six decimals.
        EXPECT_EQ(lines[12].fromFirstOccurrenceOf(".", false, false).length(), 6);
        EXPECT_NEAR(lines[12].getDoubleValue(), c.frequency, 0.0005);
        EXPECT_EQ(lines[14], juce::String(c.size));
        EXPECT_EQ(lines[15], "! Mapping.");
        EXPECT_EQ(lines[16], " 0");
        EXPECT_EQ(lines[15 + c.size], " " + juce::String(c.size - 1));
    }
    EXPECT_EQ(linesOf(KeyboardMapExportText::build(12, 0.0f))[12], " 440.000000");
}

TEST_F(ScalaTuningCommandsTest, ExportOfAnEqualOctaveWritesTheScaleAndTheMapUnderTheChosenNames)
{
    // Slot 2 is an octave tuning and slot 9 a scale tuning, following the split at slot 6 that the
    // round-trip test uses.
    currentTuningSlot = 2;
    // The scale answer's .txt becomes .scl, and the map answer, given with no extension, becomes
    // .kbm.
    seam.saveAnswers.push_back(folder.file("scale.txt"));
    seam.saveAnswers.push_back(folder.file("scale"));
    EXPECT_TRUE(isEnabled(CommandIds::fileExportTuning));
    EXPECT_TRUE(invoke(CommandIds::fileExportTuning));

    ASSERT_EQ(seam.asked.size(), 2u);
    EXPECT_EQ(seam.asked[0].title, CQVWResource::getString("FileExportTuneOctScalaTitle"));
    EXPECT_EQ(seam.asked[0].detail, "*.scl");
    EXPECT_EQ(seam.asked[1].title, CQVWResource::getString("FileExportTuneOctMapTitle"));
    EXPECT_EQ(seam.asked[1].detail, "*.kbm");
    EXPECT_TRUE(seam.asked[0].modalStateSet && seam.asked[1].modalStateSet);
    EXPECT_TRUE(folder.file("scale.scl").existsAsFile());
    EXPECT_FALSE(folder.file("scale.txt").exists());

    const auto map = linesOf(folder.file("scale.kbm").loadFileAsString());
    // The saved map has one more header line than the built text, its file-name comment, so every
    // index here is one past the build test's.
    ASSERT_EQ(map.size(), 1 + 16 + 12);
    EXPECT_EQ(map[0], "! scale.kbm");
    EXPECT_EQ(map[3], "12");
    EXPECT_EQ(map[11], " 69");
    EXPECT_EQ(map[13], " 440.000000");
    EXPECT_EQ(map[15], "12");
    EXPECT_EQ(map[17], " 0");
    EXPECT_EQ(map[28], " 11");
    EXPECT_EQ(undoSteps(), 0);
    EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());

    // Cancelled at the second chooser: the scale file is written, no map.
    currentTuningSlot = 9;
    // Only one answer is queued, so the map chooser gets an empty file from the seam and counts as
    // cancelled.
    seam.saveAnswers.push_back(folder.file("second"));
    EXPECT_TRUE(invoke(CommandIds::fileExportTuning));
    EXPECT_EQ(seam.asked.back().title, CQVWResource::getString("FileExportTuneScaleMapTitle"));
    EXPECT_TRUE(folder.file("second.scl").existsAsFile());
    EXPECT_FALSE(folder.file("second.kbm").exists());
    const auto scaleText = folder.file("second.scl").loadFileAsString();
    // A scale slot exports 128 notes, so the count appears as its own CR LF line.
    EXPECT_TRUE(scaleText.contains("\r\n128\r\n"));
}

// A tuning exported as scale and map, then imported map first, comes back within half a cent.
TEST_F(ScalaTuningCommandsTest, ExportThenImportGivesTheTuningBack)
{
    const struct
    {
        juce::uint8 slot;
        int firstNote;
        int firstFraction;
    } cases[] = {
        { 1, 0, 0 },
        { 4, 1, 8192 },
        { 4, 127, 11000 }, // 30 cents and a bit below its key
        { 6, 0, 0 },
        { 8, 1, 8192 },   // 150 cents above its key
        { 11, 0, 4000 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String((int) c.slot) + " " + juce::String(c.firstNote) + "/" + juce::String(c.firstFraction));
        SetUp();
        currentTuningSlot = c.slot;
        // Slots below 6 are octave tunings of 12 entries with signed notes. The others address
        // scale data from slot 6 onward, with 128 entries.
        const bool octave = c.slot < 6;
        const int count = octave ? 12 : 128;
        juce::uint8* entries = octave ? library().getTuneOctData(c.slot).binary.data()
                                      : library().getTuneScaleData(c.slot - 6).binary.data();
        setEntry(entries, c.firstNote, c.firstFraction);
        for (int key = 1; key < count; ++key) // keys move by 7 to 93 cents, a different amount each
            setEntry(entries + 3 * key, key, (key * 37 % 13) * 1000 + 1200);
        std::vector<double> expected;
        for (int key = 0; key < count; ++key)
            expected.push_back(centsOf(entries + 3 * key, octave));

        // The case's index in the table makes each case's file names distinct.
        const auto name = "tuning" + juce::String(&c - cases);
        seam.saveAnswers.push_back(folder.file(name));
        // The same name answers both choosers; the extensions tell the scale and map files apart.
        seam.saveAnswers.push_back(folder.file(name));
        ASSERT_TRUE(invoke(CommandIds::fileExportTuning));
        ASSERT_TRUE(folder.file(name + ".kbm").existsAsFile());

        octave ? library().getTuneOctData(c.slot).resetBinary() : library().getTuneScaleData(c.slot - 6).resetBinary();
        // The map goes first so the scale import uses it. asked[2] and asked[3] are the import
        // choosers that follow the export's two save choosers.
        seam.openAnswers.push_back(folder.file(name + ".kbm"));
        EXPECT_TRUE(invoke(CommandIds::fileImportTuningMap));
        seam.openAnswers.push_back(folder.file(name + ".scl"));
        EXPECT_TRUE(invoke(CommandIds::fileImportTuning));
        EXPECT_EQ(seam.alertMessages(), std::vector<juce::String> {});
        EXPECT_EQ(seam.asked[2].title, CQVWResource::getString(octave ? "FileImportTuneMapOctTitle" : "FileImportTuneMapScaleTitle"));
        EXPECT_EQ(seam.asked[2].detail, "*.kbm");
        EXPECT_EQ(seam.asked[3].title, CQVWResource::getString(octave ? "FileImportTuneOctTitle" : "FileImportTuneScaleTitle"));
        EXPECT_EQ(seam.asked[3].detail, "*.scl");

        for (int key = 0; key < count; ++key)
            EXPECT_NEAR(centsOf(entries + 3 * key, octave), expected[(size_t) key], 0.5) << "key " << key;
        // The export and the map import add no steps, so the single step comes from the scale
        // import.
        EXPECT_EQ(undoSteps(), 1) << "the scale import is one step";
    }
}

TEST_F(ScalaTuningCommandsTest, ImportsReportFilesThatDoNotReadAndKeepTheModalStateTheyFound)
{
    currentTuningSlot = 3;
    const auto before = library().getTuneOctData(3).binary;
    const auto notAScale = folder.file("broken.scl");
    // Comment lines are present but no note count line, so the scale import must refuse the file.
    ASSERT_TRUE(notAScale.replaceWithText("! broken.scl\n!\nno count here\n"));
    const auto notAMap = folder.file("broken.kbm");
    ASSERT_TRUE(notAMap.replaceWithText("nothing"));

    seam.openAnswers.push_back(notAScale);
    EXPECT_TRUE(invoke(CommandIds::fileImportTuning));
    seam.openAnswers.push_back(notAMap);
    EXPECT_TRUE(invoke(CommandIds::fileImportTuningMap));
    EXPECT_EQ(seam.alertMessages(), (std::vector<juce::String> { readAlert(FileReadError::FailedToImportScalaData, notAScale),
                                                                 readAlert(FileReadError::FailedToImportMapData, notAMap) }));
    // Both refused files leave the octave tuning and the undo history unchanged.
    EXPECT_EQ(library().getTuneOctData(3).binary, before);
    EXPECT_EQ(undoSteps(), 0);

    // Reached from inside the import dialog: the dialog's modal state stays set afterwards, and
    // the export refuses there.
    ui::ModalDialogState::getInstance()->setModalDialogOpen(true);
    // Called directly with the modal state set, as the import dialog's buttons do. No open answer
    // is queued, so the chooser comes back empty, and the state must still be set afterwards.
    x52718_menu::ScalaTuningCommands::importTuning();
    EXPECT_TRUE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
    const auto asked = seam.asked.size();
    // With the modal state set, the export asks nothing, so the seam's record count stays the
    // same.
    x52718_menu::ScalaTuningCommands::exportTuning();
    EXPECT_EQ(seam.asked.size(), asked);
    // Cleared so that TearDown and later tests do not find a dialog marked open.
    ui::ModalDialogState::getInstance()->setModalDialogOpen(false);
}

// The import dialog's buttons run the menu's imports: their choosers open above the dialog, and
// the dialog's modal state holds on after each until the dialog closes.
TEST_F(ScalaTuningCommandsTest, ImportDialogRunsTheImportsAboveItself)
{
    auto& commands = x52718_menu::ApplicationMenuManager::getInstance()->getCommandTarget();
    currentTuningSlot = 4;
    const auto map = folder.file("white.kbm");
    ASSERT_TRUE(svtn_test::fixturesFolder().getChildFile("scala/white_keys_lf.kbm").copyFileTo(map));
    const auto scale = folder.file("diatonic7.scl");
    ASSERT_TRUE(svtn_test::fixturesFolder().getChildFile("scala/diatonic7.scl").copyFileTo(scale));
    const auto before = library().getTuneOctData(4).binary;

    bool heldWhileUp = false;
    bool modalAfterImports = false;
    // Map then scale, consumed in that order by the dialog's two button clicks.
    seam.openAnswers = { map, scale };
    seam.dialogAnswers.push_back([&](juce::Component& content) {
        auto* dialog = dynamic_cast<TuningImportComponent*>(&content);
        // While the dialog is shown, the command target holds its content in tuningImportContent;
        // the checks after invoke expect it cleared.
        heldWhileUp = dialog != nullptr && commands.tuningImportContent.get() == &content;
        if (dialog == nullptr)
            return 0;
        dialog->buttonClicked(&dialog->getMapImportButton());
        dialog->buttonClicked(&dialog->getScalaImportButton());
        modalAfterImports = ui::ModalDialogState::getInstance()->isModalDialogOpen();
        return 1;
    });

    EXPECT_TRUE(isEnabled(CommandIds::fileImportTuningWindow));
    EXPECT_TRUE(invoke(CommandIds::fileImportTuningWindow));
    // Three asks in order: the import dialog itself, then the map chooser and the scale chooser.
    ASSERT_EQ(seam.asked.size(), 3u);
    EXPECT_EQ(seam.asked[0].title, CQVWResource::getString("ImportTuningDialogTitle"));
    EXPECT_EQ(seam.asked[1].detail, "*.kbm");
    EXPECT_EQ(seam.asked[2].detail, "*.scl");
    EXPECT_TRUE(seam.asked[1].modalStateSet && seam.asked[2].modalStateSet);
    EXPECT_EQ(seam.alertMessages(), std::vector<juce::String> {});
    EXPECT_TRUE(heldWhileUp);
    EXPECT_TRUE(modalAfterImports);
    EXPECT_EQ(commands.tuningImportContent, nullptr);
    EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
    EXPECT_NE(library().getTuneOctData(4).binary, before);
    EXPECT_EQ(undoSteps(), 1);
}

// A refused import from the dialog is told above it, naming the file, and the dialog stays up. A
// scale whose note count is not the map's period drops the map, and the dialog no longer names it.
TEST_F(ScalaTuningCommandsTest, ImportDialogShowsRefusedImportsAndForgetsADroppedMap)
{
    currentTuningSlot = 6;
    const auto fixture = [this](const char* name) {
        const auto file = folder.file(name);
        EXPECT_TRUE(svtn_test::fixturesFolder().getChildFile("scala").getChildFile(name).copyFileTo(file));
        return file;
    };
    const auto sevenDegrees = fixture("size7.kbm");
    const auto twelveNotes = fixture("equal12_crlf.scl");
    const auto unmappedKeys = fixture("unmapped.kbm");
    const auto countShort = fixture("short.scl");

    std::vector<juce::String> namesShown;
    bool modalAfterAlerts = false;
    // Four files for four clicks, consumed in order.
    seam.openAnswers = { sevenDegrees, twelveNotes, unmappedKeys, countShort };
    seam.dialogAnswers.push_back([&](juce::Component& content) {
        auto* dialog = dynamic_cast<TuningImportComponent*>(&content);
        if (dialog == nullptr)
            return 0;
        // Map, scale, map, scale. After each click, the map name the dialog shows is recorded.
        for (auto* button : { &dialog->getMapImportButton(), &dialog->getScalaImportButton(),
                              &dialog->getMapImportButton(), &dialog->getScalaImportButton() })
        {
            dialog->buttonClicked(button);
            namesShown.push_back(dialog->getMapFileName().getText());
        }
        modalAfterAlerts = ui::ModalDialogState::getInstance()->isModalDialogOpen();
        return 1;
    });
    EXPECT_TRUE(invoke(CommandIds::fileImportTuningWindow));

    // size7.kbm is accepted and named. The twelve-note scale does not match its period of 7, so
    // the map is dropped and the name cleared. unmapped.kbm and short.scl are then refused, and
    // the name stays empty.
    EXPECT_EQ(namesShown, (std::vector<juce::String> { "size7.kbm", "", "", "" }));
    EXPECT_EQ(x52718_file::ScalaDataImporter::mapSize, 0);
    EXPECT_EQ(seam.alertMessages(),
              (std::vector<juce::String> { readAlert(FileReadError::FailedToImportMapData, unmappedKeys),
                                           readAlert(FileReadError::FailedToImportScalaData, countShort) }));
    const auto errorTitle = CQVWResource::getString("CommonErrorDialogTitle");
    int alerts = 0;
    // Counts the error alerts and requires each to have been shown with the modal state set, that
    // is, above the import dialog.
    for (const auto& asked : seam.asked)
        if (asked.kind == ScriptedCommandSeam::Asked::dialog && asked.title == errorTitle)
        {
            ++alerts;
            EXPECT_TRUE(asked.modalStateSet);
        }
    EXPECT_EQ(alerts, 2);
    EXPECT_TRUE(modalAfterAlerts) << "the import dialog is still up";
    EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
    EXPECT_EQ(undoSteps(), 1) << "only the twelve-note scale was imported";
}
