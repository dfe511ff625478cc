// The store and live send of the edited tuning: what reaches the instrument while the tuning tab
// is shown, and that the deferred store never undoes a newer library change.

#include "app/ApplicationUndoManager.h"
#include "app/TuningState.h"
#include "app/TuningTabState.h"
#include "midi/MidiCommunicationManager.h"
#include "tests/tuning/TuningTestFixture.h"
#include "tuning/TuningEditOperations.h"
#include "tuning/TuningKeyEditor.h"

using namespace tuning_test;
using TuningEditor::TuningEditOperations;
using TuningEditor::TuningKeyEditor;
using Box = TuningKeyEditor::Box;

namespace
{
std::vector<juce::uint8> entryOf(const std::vector<juce::uint8>& sent, int index)
{
    return { sent.begin() + index * 3, sent.begin() + index * 3 + 3 };
}
} // namespace

TEST_F(TuningFixture, OnlyTheEndOfAnEditSendsAndOnlyWhileTheTuningTabIsShown)
{
    RecordedTuningSends sends;
    TuningKeyEditor editor;

    editor.editStarted(Box::cent, 0, 0);
    editor.valueChanged(Box::cent, 0, 60, 10);
    editor.editEnded(Box::cent, 0, 60, 10, 10); // tab hidden: nothing goes out
    EXPECT_TRUE(sends.scales.empty());

    tuningTabShown = 1;
    editor.editStarted(Box::cent, 0, 10);
    editor.valueChanged(Box::cent, 0, 60, 11);
    editor.valueChanged(Box::cent, 0, 60, 12);
    EXPECT_TRUE(sends.scales.empty()); // written into the working copy only

    editor.editEnded(Box::cent, 0, 60, 12, 12);
    ASSERT_EQ(sends.scales.size(), 1u); // the recorded step stores and sends
    EXPECT_EQ(entryOf(sends.scales[0], 60), (std::vector<juce::uint8> { 0x3C, 0x0F, 0x2E }));
    EXPECT_EQ(libraryScaleEntry(0, 60), (Entry { 0x3C, 0x0F, 0x2E }));

    // The store of the refresh and the reload after the library change hand over the same
    // tuning again: the instrument holds it already.
    TuningEditOperations::commitCurrentTuning();
    TuningEditOperations::selectTuningSlot(6);
    TuningEditOperations::commitCurrentTuning();
    EXPECT_EQ(sends.scales.size(), 1u);
}

TEST_F(TuningFixture, AnUndoBeforeTheDeferredStoreIsNotOverwritten)
{
    RecordedTuningSends sends;
    tuningTabShown = 1;
    TuningKeyEditor editor;

    editor.editStarted(Box::cent, 2, 0);
    editor.valueChanged(Box::cent, 2, 62, 30);
    ASSERT_TRUE(editor.editEnded(Box::cent, 2, 62, 30, 30)); // the editor now defers its refresh
    application::ApplicationUndoManager::getInstance()->undo();
    ASSERT_EQ(libraryScaleEntry(0, 62), (Entry { 0x3E, 0x00, 0x00 }));

    TuningEditOperations::commitCurrentTuning(); // the deferred refresh's store
    EXPECT_EQ(libraryScaleEntry(0, 62), (Entry { 0x3E, 0x00, 0x00 }));
    EXPECT_EQ(entryOf(sends.scales.back(), 62), (std::vector<juce::uint8> { 0x3E, 0x00, 0x00 }));
    EXPECT_TRUE(application::ApplicationUndoManager::getInstance()->canRedo());
}

TEST_F(TuningFixture, TheStoreWaitsForTheEndOfAnExchange)
{
    RecordedTuningSends sends;
    tuningTabShown = 1;
    TuningEditOperations::setTuningCent(40, 60, 3);
    TuningEditOperations::setTuningNote(63, 60, 3);

    x52718_midi::MidiCommunicationManager::getInstance()->busy = true;
    TuningEditOperations::commitCurrentTuning();
    EXPECT_EQ(libraryScaleEntry(0, 63), (Entry { 0x3F, 0x00, 0x00 }));
    EXPECT_TRUE(sends.scales.empty());
    EXPECT_TRUE(undoNames().isEmpty());

    // Afterwards the changed working copy reaches the library as one undoable step.
    x52718_midi::MidiCommunicationManager::getInstance()->busy = false;
    TuningEditOperations::commitCurrentTuning();
    EXPECT_EQ(libraryScaleEntry(0, 63), (Entry { 0x3F, 0x33, 0x1A }));
    EXPECT_EQ(undoNames(), juce::StringArray { "PasteTuneScale" });
    EXPECT_EQ(sends.scales.size(), 1u);
}

TEST_F(TuningFixture, AnUnchangedWorkingCopyIsOnlySent)
{
    RecordedTuningSends sends;
    setLibraryOctaveEntry(4, 2, { 0x02, 0x10, 0x00 });
    TuningEditOperations::selectTuningSlot(4);
    TuningEditOperations::commitCurrentTuning(); // tab hidden: nothing at all
    EXPECT_TRUE(sends.octaves.empty());

    tuningTabShown = 1;
    TuningEditOperations::commitCurrentTuning();
    ASSERT_EQ(sends.octaves.size(), 1u);
    EXPECT_EQ(entryOf(sends.octaves[0], 2), (std::vector<juce::uint8> { 0x02, 0x10, 0x00 }));
    EXPECT_TRUE(undoNames().isEmpty());
}
