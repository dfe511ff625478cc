/*
 * Tests the Cut, Copy, Paste and Clear commands for program data against a library reset by SetUp,
 * in which programs 2, 5 and 7 get their own name, binary byte and texts. The table-driven test
 * puts a chosen content on the clipboard and sets the tab, the selection and the modal flag. It
 * then takes a Snapshot, invokes one command, and compares a second Snapshot with the programs,
 * undo step and clipboard change the case expects. The other tests follow whole sequences: copy,
 * paste and undo; cut and undo; clearing two programs and undoing once. The last test checks that
 * the MIDI busy flag and the clipboard text leave the offered commands as they were.
 */
#include "tests/menu/MenuTestSupport.h"

#include "app/CQVWClipboard.h"
#include "data/ContainerVocabulary.h"
#include "data/DataCenter.h"
#include "data/SerializedSectionDataWriter.h"
#include "menu/ProgramClipboardCommands.h"
#include "midi/MidiCommunicationManager.h"
#include "platform/MemoryClipboardCarrier.h"
#include "tests/support/FrameworkAssertions.h"
#include "tests/support/ZipTestSupport.h"

#include <memory>

namespace
{
using x52718_menu::ProgramClipboardCommands;

using menu_test::libraryProgram;

// Program 7's binary with information sections whose 600 names differ from section to section:
// the names of one paste count together, so the second section is refused.
data::SerializedData programOfManyNames()
{
    namespace words = x52718_data::vocabulary;
    // The writer is scoped so that finish runs, and the writer is gone, before the container is
    // returned.
    data::SerializedData container;
    {
        data::SerializedSectionDataWriter writer(container);
        const auto& program = libraryProgram(7);
        writer.addSection(words::programBinaryTag, juce::MemoryBlock(program.binary.data(), program.binary.size()));
        // Three sections of 600 distinct names, starting at 0, 600 and 1200, make 1800 names in
        // one paste.
        for (int section = 0; section < 3; ++section)
            writer.addSection(words::programInformationTag, files_test::informationOfDistinctNames(section * 600, 600));
        writer.finish(words::programContainerTag);
    }
    return container;
}

// Program n gets a name, texts and a byte of its own, so every program differs from the default.
void giveIdentity(int number)
{
    // The reference edits the library's own program, not a copy.
    auto& program = libraryProgram(number);
    program.setProgramName("Prog " + std::to_string(number));
    // Byte 100 is set to the program number, so the binary differs from the default. updateMd5
    // must follow, because the snapshots compare digests, not binaries.
    program.binary[100] = static_cast<juce::uint8>(number);
    program.updateMd5();
    program.information.programmer = "Programmer " + juce::String(number);
    program.information.comment = "Comment " + juce::String(number);
}

// What the library's programs, the undo history and the clipboard hold.
struct Snapshot
{
    // One entry per program number from 0 to 199, in order, so before and after can be compared by
    // index.
    std::vector<juce::String> digests;
    std::vector<juce::String> programmers;
    // undoSteps counts the undo descriptions; lastStep is the description of the newest step,
    // which the cases compare with their expected step name.
    int undoSteps = 0;
    juce::String lastStep;
    juce::String clipboard;
};

class EditCommandsTest : public menu_test::MenuTest
{
protected:
    void SetUp() override
    {
        menu_test::MenuTest::SetUp();
        // A default-constructed LibraryData replaces the library, so every call, including the one
        // per table case, starts from the same programs.
        auto fresh = std::make_unique<x52718_data::LibraryData>();
        x52718_data::DataCenter::getInstance()->libraryData = *fresh;
        for (int number : { 2, 5, 7 })
            giveIdentity(number);
    }

    Snapshot snapshot()
    {
        Snapshot now;
        for (int number = 0; number < 200; ++number)
        {
            now.digests.push_back(libraryProgram(number).md5);
            now.programmers.push_back(libraryProgram(number).information.programmer);
        }
        auto* undoManager = application::ApplicationUndoManager::getInstance();
        // The undo history is not cleared here; the cases compare differences, not absolute
        // counts.
        now.undoSteps = undoManager->getUndoDescriptions().size();
        now.lastStep = undoManager->getUndoDescription();
        // The clipboard is seen through the in-memory carrier's text. Program bytes set through
        // CQVWClipboard count as a change only as far as that text reflects them.
        now.clipboard = carrier.getText();
        return now;
    }

    // Reads the program stored on the clipboard under programDataType.
    static x52718_data::ProgramData programOnClipboard()
    {
        CQVWClipboard clipboard;
        juce::MemoryBlock bytes;
        x52718_data::ProgramData program;
        // The binary is pre-filled with 0xEE. When the clipboard holds no program, the result is
        // then a binary of 0xEE bytes rather than the default binary.
        program.binary.fill(0xEE);
        if (clipboard.getData(ProgramClipboardCommands::programDataType, bytes))
        {
            // When data is present under the type, it must deserialize.
            EXPECT_TRUE(program.deserialize(data::SerializedData(bytes)));
        }
        return program;
    }

    // The in-memory clipboard the cases fill with text or clear, and that snapshot reads back.
    platform::MemoryClipboardCarrier carrier;
};
} // namespace

// Every clipboard command in the contexts that decide it: whether the command manager offers it,
// what the invocation answers, and what it does to the library, the undo history and the clipboard.
TEST_F(EditCommandsTest, ClipboardCommandsByContext)
{
    // A paste with no program on the clipboard answers false while the command reports itself
    // enabled, which the framework asserts against.
    const svtn_test::ExpectedFrameworkAssertions declined { "juce_ApplicationCommandTarget.cpp" };
    // What is put on the clipboard before a case runs.
    enum Clipboard { empty, textOnly, program7, brokenProgram, programOfManyNames };
    struct Case
    {
        const char* name;
        CommandIds::Id id;
        int tab;
        std::vector<unsigned> selection;
        bool modal;
        Clipboard clipboard;
        bool enabled;
        bool result;
        std::vector<int> changedPrograms; // programs whose binary changes
        const char* step;                 // the new undo step, or null for none
        bool clipboardChanges;
    };
    // Paste stays enabled whatever the clipboard holds, and a bad clipboard shows only in the
    // result: "paste, text on the clipboard" expects enabled true, result false and nothing
    // changed. "cut" starts from text, so the change to the clipboard text can be seen.
    const Case cases[] = {
        { "copy", CommandIds::editCopy, 0, { 5 }, false, empty, true, true, {}, nullptr, true },
        { "copy, tuning tab", CommandIds::editCopy, 1, { 5 }, false, empty, false, false, {}, nullptr, false },
        { "copy, two selected", CommandIds::editCopy, 0, { 5, 2 }, false, empty, false, false, {}, nullptr, false },
        { "copy, nothing selected", CommandIds::editCopy, 0, {}, false, empty, false, false, {}, nullptr, false },
        { "copy, dialog open", CommandIds::editCopy, 0, { 5 }, true, empty, false, false, {}, nullptr, false },
        { "cut", CommandIds::editCut, 0, { 5 }, false, textOnly, true, true, { 5 }, "CutProgramData", true },
        { "cut, tuning tab", CommandIds::editCut, 1, { 5 }, false, empty, false, false, {}, nullptr, false },
        { "paste", CommandIds::editPaste, 0, { 2 }, false, program7, true, true, { 2 }, "PasteProgramData", false },
        { "paste, text on the clipboard", CommandIds::editPaste, 0, { 2 }, false, textOnly, true, false, {}, nullptr, false },
        { "paste, empty clipboard", CommandIds::editPaste, 0, { 2 }, false, empty, true, false, {}, nullptr, false },
        { "paste, broken program bytes", CommandIds::editPaste, 0, { 2 }, false, brokenProgram, true, false, {}, nullptr, false },
        { "paste, too many names in all", CommandIds::editPaste, 0, { 2 }, false, programOfManyNames, true, false, {}, nullptr, false },
        { "paste, tuning tab", CommandIds::editPaste, 1, { 2 }, false, program7, false, false, {}, nullptr, false },
        { "paste, dialog open", CommandIds::editPaste, 0, { 2 }, true, program7, false, false, {}, nullptr, false },
        { "clear two", CommandIds::editClear, 0, { 5, 2 }, false, empty, true, true, { 5, 2 }, "ClearProgramData", false },
        { "clear one", CommandIds::editClear, 0, { 7 }, false, empty, true, true, { 7 }, "ClearProgramData", false },
        { "clear, tuning tab", CommandIds::editClear, 1, { 5, 2 }, false, empty, false, false, {}, nullptr, false },
        { "clear, nothing selected", CommandIds::editClear, 0, {}, false, empty, false, false, {}, nullptr, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // SetUp runs again for every case, restoring the fresh library and the three identities,
        // so no case sees an earlier case's edits.
        SetUp();
        switch (c.clipboard)
        {
            // Empty text clears the carrier, so copy's and cut's writes show up as a change.
            case empty: carrier.setText({}); break;
            case textOnly: carrier.setText("just some text"); break;
            case program7:
            {
                // Program 7's serialized container is what a valid paste reads. Pasting it over
                // program 2 changes program 2's digest, because their binaries differ at byte 100.
                const auto bytes = libraryProgram(7).serialize();
                CQVWClipboard().setData(ProgramClipboardCommands::programDataType, bytes.block.getData(),
                                        bytes.block.getSize());
                break;
            }
            case brokenProgram:
            {
                // sizeof includes the terminating NUL, so the stored bytes end with a zero byte.
                const char junk[] = "not a program container at all";
                CQVWClipboard().setData(ProgramClipboardCommands::programDataType, junk, sizeof(junk));
                break;
            }
            case programOfManyNames:
            {
                const auto bytes = ::programOfManyNames();
                CQVWClipboard().setData(ProgramClipboardCommands::programDataType, bytes.block.getData(),
                                        bytes.block.getSize());
                break;
            }
        }
        // Tab 0 is named "PROGRAM", and any other tab "MICROTUNING".
        ui::SelectedTabStatus::getInstance()->setSelectedTab(c.tab, c.tab == 0 ? "PROGRAM" : "MICROTUNING");
        ui::SelectedProgramStatus::getInstance()->setSelectedPrograms(c.selection);
        ui::ModalDialogState::getInstance()->setModalDialogOpen(c.modal);
        // The snapshot is taken after all state is set, so only the invocation's effects show in
        // the difference.
        const auto before = snapshot();

        EXPECT_EQ(isEnabled(c.id), c.enabled);
        EXPECT_EQ(invoke(c.id), c.result);

        // The modal flag is cleared so it does not stay set for the next case or the next test.
        ui::ModalDialogState::getInstance()->setModalDialogOpen(false);
        const auto after = snapshot();
        for (int number = 0; number < 200; ++number)
        {
            const bool changes = std::find(c.changedPrograms.begin(), c.changedPrograms.end(), number)
                                 != c.changedPrograms.end();
            EXPECT_EQ(after.digests[(size_t) number] != before.digests[(size_t) number], changes) << number;
            // A paste replaces the target's texts with the pasted ones. Cut and clear change the
            // binary but must keep the programmer text.
            if (! (changes && c.id == CommandIds::editPaste))
            {
                EXPECT_EQ(after.programmers[(size_t) number], before.programmers[(size_t) number])
                    << "texts of " << number << " stay unless pasted over";
            }
        }
        // Each invocation adds at most one undo step; "clear two" resets programs 5 and 2 in a
        // single "ClearProgramData" step.
        EXPECT_EQ(after.undoSteps, before.undoSteps + (c.step != nullptr ? 1 : 0)) << "one step at most";
        if (c.step != nullptr)
        {
            EXPECT_EQ(after.lastStep, c.step);
        }
        // Copy and cut write the clipboard text; paste and clear leave it alone.
        EXPECT_EQ(after.clipboard != before.clipboard, c.clipboardChanges);
    }
}

TEST_F(EditCommandsTest, CopyThenPasteCarriesBinaryAndTextsAndOneUndoRestoresTheTarget)
{
    // Copies by value, so later edits to the library don't alter the expectations.
    const auto source = libraryProgram(5);
    const auto target = libraryProgram(2);

    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 5 });
    ASSERT_TRUE(invoke(CommandIds::editCopy));
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 2 });
    ASSERT_TRUE(invoke(CommandIds::editPaste));

    const auto& pasted = libraryProgram(2);
    EXPECT_EQ(pasted.binary, source.binary);
    EXPECT_EQ(pasted.md5, source.md5);
    EXPECT_EQ(pasted.information.programmer, "Programmer 5");
    EXPECT_EQ(pasted.information.comment, "Comment 5");
    // Copying must leave program 5 as it was.
    EXPECT_EQ(libraryProgram(5).binary, source.binary) << "copy leaves the source";

    ASSERT_TRUE(invoke(CommandIds::editUndo));
    EXPECT_EQ(libraryProgram(2).binary, target.binary);
    EXPECT_EQ(libraryProgram(2).information.programmer, "Programmer 2");
    // The paste was the only step, so one undo restores program 2 and leaves nothing to undo.
    EXPECT_FALSE(application::ApplicationUndoManager::getInstance()->canUndo());
}

TEST_F(EditCommandsTest, CutLeavesTheDefaultBinaryAndTheTextsAndPutsTheProgramAsItWasOnTheClipboard)
{
    const auto original = libraryProgram(7);
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 7 });
    ASSERT_TRUE(invoke(CommandIds::editCut));

    // Cut resets the binary and digest to those of a default ProgramData, but keeps the texts, as
    // the comment check shows.
    EXPECT_EQ(libraryProgram(7).binary, x52718_data::ProgramData().binary);
    EXPECT_EQ(libraryProgram(7).md5, x52718_data::ProgramData().md5);
    EXPECT_EQ(libraryProgram(7).information.comment, "Comment 7");

    // The clipboard carries the program as it was before the cut, texts included.
    const auto carried = programOnClipboard();
    EXPECT_EQ(carried.binary, original.binary);
    EXPECT_EQ(carried.information.programmer, "Programmer 7");

    ASSERT_TRUE(invoke(CommandIds::editUndo));
    EXPECT_EQ(libraryProgram(7).binary, original.binary);
}

TEST_F(EditCommandsTest, ClearedProgramsComeBackWithOneUndo)
{
    const auto two = libraryProgram(2);
    const auto five = libraryProgram(5);
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 5, 2 });
    // Clearing both programs makes one step, so a single undo must bring both back and empty the
    // history.
    ASSERT_TRUE(invoke(CommandIds::editClear));
    ASSERT_TRUE(invoke(CommandIds::editUndo));
    EXPECT_EQ(libraryProgram(2).binary, two.binary);
    EXPECT_EQ(libraryProgram(5).binary, five.binary);
    EXPECT_FALSE(application::ApplicationUndoManager::getInstance()->canUndo());
}

// An exchange with the instrument runs behind its own modal dialog; the busy flag alone changes
// none of these commands, and the clipboard's content does not decide whether Paste is offered.
TEST_F(EditCommandsTest, BusyFlagAndClipboardContentDoNotChangeWhatIsOffered)
{
    // The commands that the busy flag or the clipboard content could plausibly affect.
    const std::vector<CommandIds::Id> ids {
        CommandIds::fileNew, CommandIds::fileOpen, CommandIds::fileSave, CommandIds::fileSaveAs,
        CommandIds::fileLoadProgram, CommandIds::fileSaveProgram, CommandIds::fileLoadTuning, CommandIds::fileSaveTuning,
        CommandIds::fileImportTuning, CommandIds::fileImportTuningMap, CommandIds::fileExportTuning,
        CommandIds::fileImportPresetFile, CommandIds::fileImportTonewrightFile, CommandIds::fileSavePreset,
        CommandIds::editCut, CommandIds::editCopy, CommandIds::editPaste, CommandIds::editClear,
    };
    std::vector<bool> idle;
    for (auto id : ids)
        idle.push_back(isEnabled(id));
    // With the fixture's default state, every listed command must be enabled before the flag and
    // the clipboard are changed.
    EXPECT_EQ(std::count(idle.begin(), idle.end(), true), (long) ids.size()) << "one program selected, program tab";

    auto* communication = x52718_midi::MidiCommunicationManager::getInstance();
    // The busy flag lives on a singleton, so it is set back to false at the end for later tests.
    communication->busy = true;
    // Text that does not decode as a program; Paste must stay offered all the same.
    carrier.setText("x52718_ProgramData\nnot base64 at all\n");
    for (size_t k = 0; k < ids.size(); ++k)
        EXPECT_EQ(isEnabled(ids[k]), idle[k]) << ids[k];
    communication->busy = false;
}
