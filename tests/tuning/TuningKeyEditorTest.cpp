// Edits of one key through its boxes: live writes into the working copy, one undoable step when
// the edit ends with another value, nothing recorded when it ends where it began.

#include "app/ApplicationUndoManager.h"
#include "app/DataEditStatus.h"
#include "app/TuningState.h"
#include "tests/tuning/TuningTestFixture.h"
#include "tuning/TuningEditOperations.h"
#include "tuning/TuningKeyEditor.h"

using namespace tuning_test;
using TuningEditor::TuningEditOperations;
using TuningEditor::TuningKeyEditor;
using Box = TuningKeyEditor::Box;

namespace
{
class TuningKeyEditorTest : public TuningFixture
{
protected:
    // One edit of a box from `from` through `values`; note and cent are the key's other box.
    bool editCent(int key, int note, int from, std::initializer_list<int> values)
    {
        editor.editStarted(Box::cent, key, from);
        for (int v : values)
            editor.valueChanged(Box::cent, key, note, v);
        return editor.editEnded(Box::cent, key, note, *(values.end() - 1), *(values.end() - 1));
    }

    bool editNote(int key, int cent, int from, std::initializer_list<int> values)
    {
        editor.editStarted(Box::note, key, from);
        for (int v : values)
            editor.valueChanged(Box::note, key, v, cent);
        return editor.editEnded(Box::note, key, *(values.end() - 1), cent, *(values.end() - 1));
    }

    void selectOctave(int slot)
    {
        TuningEditOperations::selectTuningSlot(slot);
        flushMessages();
    }

    TuningKeyEditor editor;
};
} // namespace

TEST_F(TuningKeyEditorTest, ACentDragWritesLiveAndRecordsOneUndoableStepAtItsEnd)
{
    editor.editStarted(Box::cent, 0, 0);
    editor.valueChanged(Box::cent, 0, 60, -20);
    editor.valueChanged(Box::cent, 0, 60, -50);
    EXPECT_EQ(workingEntry(60), (Entry { 0x3B, 0x40, 0x00 }));
    EXPECT_EQ(libraryScaleEntry(0, 60), (Entry { 0x3C, 0x00, 0x00 }));
    EXPECT_TRUE(undoNames().isEmpty());

    EXPECT_TRUE(editor.editEnded(Box::cent, 0, 60, -50, -50));
    EXPECT_EQ(libraryScaleEntry(0, 60), (Entry { 0x3B, 0x40, 0x00 }));
    EXPECT_EQ(undoNames(), juce::StringArray { "PasteTuneScale" });
    EXPECT_TRUE(application::DataEditStatus::getInstance()->isEdited());

    application::ApplicationUndoManager::getInstance()->undo();
    EXPECT_EQ(libraryScaleEntry(0, 60), (Entry { 0x3C, 0x00, 0x00 }));
}

TEST_F(TuningKeyEditorTest, AnEditBackToItsStartRecordsNothingAndRestoresTheKeyExactly)
{
    // Fraction 100 shows as 1 cent; written back in whole cents it would become fraction 164.
    setLibraryScaleEntry(0, 61, { 0x3D, 0x00, 0x64 });
    TuningEditOperations::selectTuningSlot(6);

    EXPECT_TRUE(editCent(1, 61, 1, { 5, 20, 1 }));
    EXPECT_EQ(workingEntry(61), (Entry { 0x3D, 0x00, 0x64 }));
    EXPECT_EQ(libraryScaleEntry(0, 61), (Entry { 0x3D, 0x00, 0x64 }));
    EXPECT_TRUE(undoNames().isEmpty());
    EXPECT_FALSE(application::DataEditStatus::getInstance()->isEdited());
    EXPECT_FALSE(TuningEditOperations::workingCopyChanged);

    // A plain click: drag start and end on the same value, no write at all.
    editor.editStarted(Box::note, 1, 61);
    EXPECT_FALSE(editor.editEnded(Box::note, 1, 61, 1, 61));
    EXPECT_TRUE(undoNames().isEmpty());
}

TEST_F(TuningKeyEditorTest, ANoteEditKeepsTheFractionTheKeyHadWhenItBegan)
{
    setLibraryScaleEntry(0, 61, { 0x3D, 0x00, 0x64 });
    TuningEditOperations::selectTuningSlot(6);
    EXPECT_TRUE(editNote(1, 1, 61, { 62, 63 }));
    EXPECT_EQ(libraryScaleEntry(0, 61), (Entry { 0x3F, 0x00, 0x64 }));

    // Through the lowest note and back up: the negative cent is dropped only while it stands
    // there. Octave key 1 shows (-11, -50): note byte -12 with half a semitone.
    setLibraryOctaveEntry(0, 1, { 0x74, 0x40, 0x00 });
    selectOctave(0);
    TuningEditOperations::negativeCentFlag(0, 1)[0] = 1; // as the page shows it
    editor.editStarted(Box::note, 1, -11);
    editor.valueChanged(Box::note, 1, -12, -50);
    EXPECT_EQ(workingEntry(1), (Entry { 0x74, 0x00, 0x00 }));
    editor.valueChanged(Box::note, 1, -10, -50);
    EXPECT_EQ(workingEntry(1), (Entry { 0x75, 0x40, 0x00 }));
    EXPECT_TRUE(editor.editEnded(Box::note, 1, -10, -50, -10));
    EXPECT_EQ(libraryOctaveEntry(0, 1), (Entry { 0x75, 0x40, 0x00 }));
    EXPECT_EQ(undoNames(), (juce::StringArray { "PasteTuneOct", "PasteTuneScale" }));
}

TEST_F(TuningKeyEditorTest, ANegativeCentOnTheLowestNoteIsStoredAsZero)
{
    currentOctavePage = 0;
    EXPECT_TRUE(editCent(0, 0, 0, { -20 }));
    EXPECT_EQ(libraryScaleEntry(0, 0), (Entry { 0x00, 0x00, 0x00 }));

    selectOctave(2);
    currentOctavePage = 7; // the page does not matter for an octave: key 3 is entry 3
    EXPECT_TRUE(editNote(3, -30, 3, { -12 }));
    EXPECT_EQ(libraryOctaveEntry(2, 3), (Entry { 0x74, 0x00, 0x00 }));
    EXPECT_TRUE(editCent(3, 5, 0, { -20 }));
    EXPECT_EQ(libraryOctaveEntry(2, 3), (Entry { 0x04, 0x66, 0x33 }));
}

TEST_F(TuningKeyEditorTest, KeysBeyondNote127WriteNothing)
{
    currentOctavePage = 10;
    const auto before = library().getTuneScaleData(0).binary;
    EXPECT_TRUE(editCent(9, 0, 0, { 20 }));
    EXPECT_EQ(library().getTuneScaleData(0).binary, before);
    EXPECT_TRUE(undoNames().isEmpty());

    EXPECT_TRUE(editCent(7, 127, 0, { 20 })); // note 127 itself is there
    EXPECT_EQ(libraryScaleEntry(0, 127), (Entry { 0x7F, 0x19, 0x4D }));
}
