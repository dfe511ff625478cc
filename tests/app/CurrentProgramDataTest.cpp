// The program selected for audition: what is current, what reaches the live program sender and
// how often the views hear of it.

#include "app/ApplicationUndoManager.h"
#include "app/CurrentProgramData.h"
#include "app/SelectedProgramStatus.h"
#include "app/SelectedProgramStatusObserver.h"
#include "app/actions/SetProgramNameAction.h"
#include "data/DataCenter.h"
#include "midi/MidiCommunicationManager.h"
#include "tests/support/EditsFixture.h"

#include <gtest/gtest.h>

using namespace edits_test;
using x52718_data::CurrentProgramData;
using Kind = RecordedLiveSends::Kind;

namespace
{
// Counts the model's announcements. It registers on construction and unregisters on destruction
// through the stored reference, so it must not outlive the model.
struct AnnouncementCounter : x52718_data::CurrentProgramDataObserver
{
    explicit AnnouncementCounter(CurrentProgramData& m) : model(m) { model.addListener(this); }
    ~AnnouncementCounter() override { model.removeListener(this); }
    void currentProgramDataChanged() override { ++calls; }

    CurrentProgramData& model;
    int calls = 0;
};

// Delivers the model's pending announcement, if any, and answers how many observers' calls it made.
int deliver(CurrentProgramData& model, AnnouncementCounter& counter)
{
    // Messages pending in the undo manager are dispatched first, so undo or redo changes are
    // handled before the model's own pending update is flushed.
    application::ApplicationUndoManager::getInstance()->dispatchPendingMessages();
    // Counting from a snapshot isolates the calls made by this one delivery, so earlier
    // announcements do not add to the result.
    const auto before = counter.calls;
    model.handleUpdateNowIfNeeded();
    return counter.calls - before;
}

// Names all 200 programs prefix plus number (for example "B17") and gives them "<prefix>
// programmer". A sent programmer therefore tells which preset library the program came from.
x52718_data::PresetData makePreset(const std::string& prefix)
{
    x52718_data::PresetData preset;
    for (size_t p = 0; p < 200; ++p)
    {
        preset.programData[p].setProgramName(prefix + std::to_string(p));
        preset.programData[p].information.programmer = juce::String(prefix) + " programmer";
    }
    return preset;
}

std::vector<juce::uint8> bytesOf(const x52718_data::ProgramData& program)
{
    return { program.binary.begin(), program.binary.end() };
}

class CurrentProgram : public ::testing::Test
{
protected:
    // Each test starts with program 0 as the single selection and exactly two preset libraries, A
    // at index 0 and B at index 1; index 2 and above are not installed.
    void SetUp() override
    {
        resetEditingState();
        ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 0 });
        auto& presets = x52718_data::DataCenter::getInstance()->presetLibrary.presetData;
        presets.clear();
        presets.push_back(makePreset("A"));
        presets.push_back(makePreset("B"));
    }

    void TearDown() override
    {
        x52718_data::DataCenter::getInstance()->presetLibrary.presetData.clear();
        // busy is shared by every test, so it is cleared here after the modal-exchange test sets
        // it.
        x52718_midi::MidiCommunicationManager::getInstance()->busy = false;
    }

    // Records each live send with its kind, bytes, md5 and programmer, for comparison with the
    // library's program.
    RecordedLiveSends live;
};
} // namespace

TEST_F(CurrentProgram, StartsWithTheSingleSelectedProgramWithoutSendingOrAnnouncing)
{
    // A single selection gives source 1 and that program number. Several programs or none give
    // source 0 and program -1.
    const struct
    {
        std::vector<unsigned int> selection;
        int source;
        int programIndex;
    } cases[] = {
        { { 0 }, 1, 0 },         // the start-up selection
        { { 42 }, 1, 42 },
        { { 3, 4 }, 0, -1 },     // more than one: nothing current
        { {}, 0, -1 },
    };
    for (const auto& c : cases)
    {
        ui::SelectedProgramStatus::getInstance()->setSelectedPrograms(c.selection);
        // The model is built after the selection is set, because it takes its starting state from
        // the selection; no announcement comes of that.
        CurrentProgramData model;
        AnnouncementCounter counter(model);
        EXPECT_EQ(model.source, c.source);
        EXPECT_EQ(model.presetIndex, -1);
        EXPECT_EQ(model.programIndex, c.programIndex);
        EXPECT_EQ(deliver(model, counter), 0);
    }
    EXPECT_TRUE(live.sent.empty());
}

TEST_F(CurrentProgram, SelectingALibraryProgramSendsItAndAnnouncesOnce)
{
    CurrentProgramData model;
    AnnouncementCounter counter(model);

    // Program 0 is current from SetUp's selection, so selecting it again sends nothing and
    // announces nothing.
    model.selectLibraryProgram(0); // already current
    EXPECT_TRUE(live.sent.empty());
    EXPECT_EQ(deliver(model, counter), 0);

    model.selectLibraryProgram(17);
    ASSERT_EQ(live.sent.size(), 1u);
    EXPECT_EQ(live.sent[0].kind, Kind::program);
    EXPECT_EQ(live.sent[0].binary, bytesOf(liveLibrary().programData[17]));
    EXPECT_EQ(live.sent[0].md5, liveLibrary().programData[17].md5);
    EXPECT_EQ(live.sent[0].programmer, liveLibrary().programData[17].information.programmer);
    EXPECT_EQ(&model.getProgramData(), &liveLibrary().programData[17]);
    EXPECT_EQ(deliver(model, counter), 1);

    // Several selections before the views hear of it: each is sent, one announcement.
    model.selectLibraryProgram(18);
    model.selectLibraryProgram(19);
    // The second 19 is already current and is not sent again, so the count stays at three sends,
    // with one announcement for all.
    model.selectLibraryProgram(19);
    ASSERT_EQ(live.sent.size(), 3u);
    EXPECT_EQ(live.sent[1].binary, bytesOf(liveLibrary().programData[18]));
    EXPECT_EQ(live.sent[2].binary, bytesOf(liveLibrary().programData[19]));
    EXPECT_EQ(deliver(model, counter), 1);
}

TEST_F(CurrentProgram, DuringAModalExchangeTheSelectionChangesButNothingIsSent)
{
    CurrentProgramData model;
    AnnouncementCounter counter(model);
    x52718_midi::MidiCommunicationManager::getInstance()->busy = true;

    // While busy, both selections change what is current and one announcement follows, but no send
    // reaches the instrument.
    model.selectLibraryProgram(5);
    model.selectPresetProgram(1, 5);
    EXPECT_EQ(model.source, CurrentProgramData::presetProgram);
    EXPECT_TRUE(live.sent.empty());
    EXPECT_EQ(deliver(model, counter), 1);
}

TEST_F(CurrentProgram, SelectingAPresetProgramSendsItAndEmptiesTheLibrarySelection)
{
    CurrentProgramData model;
    AnnouncementCounter counter(model);
    auto& presets = x52718_data::DataCenter::getInstance()->presetLibrary;

    // Preset library 1 is B, so its program 150 carries "B programmer". The library selection is
    // emptied because only one kind of program is current.
    model.selectPresetProgram(1, 150);
    EXPECT_EQ(model.source, CurrentProgramData::presetProgram);
    EXPECT_EQ(model.presetIndex, 1);
    EXPECT_EQ(model.programIndex, 150);
    EXPECT_EQ(&model.getProgramData(), &presets.presetData[1].programData[150]);
    ASSERT_EQ(live.sent.size(), 1u);
    EXPECT_EQ(live.sent[0].binary, bytesOf(presets.presetData[1].programData[150]));
    EXPECT_EQ(live.sent[0].programmer, "B programmer");
    EXPECT_TRUE(ui::SelectedProgramStatus::getInstance()->getSelectedPrograms().empty());
    EXPECT_EQ(deliver(model, counter), 1);

    model.selectPresetProgram(1, 150); // already current
    EXPECT_EQ(live.sent.size(), 1u);
    EXPECT_EQ(deliver(model, counter), 0);

    // The same program number of another preset library is another program.
    model.selectPresetProgram(0, 150);
    ASSERT_EQ(live.sent.size(), 2u);
    EXPECT_EQ(live.sent[1].programmer, "A programmer");

    // Back in the library, the library program is sent even with the same number.
    model.selectLibraryProgram(150);
    ASSERT_EQ(live.sent.size(), 3u);
    EXPECT_EQ(live.sent[2].binary, bytesOf(liveLibrary().programData[150]));
    EXPECT_EQ(model.presetIndex, -1);
}

TEST_F(CurrentProgram, WhatIsAnsweredWhenNothingValidIsCurrent)
{
    CurrentProgramData model;
    auto& presets = x52718_data::DataCenter::getInstance()->presetLibrary;
    // Each row forces source, preset and program directly. Out-of-range numbers, an uninstalled
    // library and an unknown source answer DefaultProgramData silently. A -1 program answers a
    // spare program and prints a number error. A negative preset index reaches sparePresetData's
    // program without a message.
    const struct
    {
        const char* label;
        int source;
        int preset;
        int program;
        x52718_data::ProgramData* expected;
        const char* message;
    } cases[] = {
        { "nothing current", 0, -1, -1, &DefaultProgramData, "" },
        { "library program above 199", 1, -1, 250, &DefaultProgramData, "" },
        { "library program -1", 1, -1, -1, &liveLibrary().spareProgramData, "Program Number Error: -1\n" },
        { "preset library not installed", 2, 2, 3, &DefaultProgramData, "" },
        { "preset program above 199", 2, 0, 200, &DefaultProgramData, "" },
        { "negative preset index", 2, -1, 3, &presets.sparePresetData.programData[3], "" },
        { "preset program -1", 2, 1, -1, &presets.presetData[1].spareProgramData, "Preset Program Number Error: -1\n" },
        { "unknown source", 7, 0, 0, &DefaultProgramData, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        model.source = c.source;
        model.presetIndex = c.preset;
        model.programIndex = c.program;
        x52718_data::ProgramData* answered = nullptr;
        // The printed text is captured and compared exactly, newline included.
        EXPECT_EQ(capturedStdout([&] { answered = &model.getProgramData(); }), c.message);
        EXPECT_EQ(answered, c.expected);
    }
}

TEST_F(CurrentProgram, ASelectionOfAnUninstalledPresetSendsTheDefaultProgram)
{
    CurrentProgramData model;
    // Only presets 0 and 1 are installed, so index 5 sends the bytes of a default-constructed
    // program.
    model.selectPresetProgram(5, 0);
    ASSERT_EQ(live.sent.size(), 1u);
    EXPECT_EQ(live.sent[0].binary, bytesOf(x52718_data::ProgramData()));
}

TEST_F(CurrentProgram, ClearingTheSelectionAnnouncesOnceAndSendsNothing)
{
    CurrentProgramData model;
    AnnouncementCounter counter(model);

    model.clearSelection();
    EXPECT_EQ(model.source, CurrentProgramData::nothing);
    EXPECT_EQ(model.programIndex, -1);
    EXPECT_EQ(deliver(model, counter), 1);

    // Nothing is current any more, so a second clear announces nothing.
    model.clearSelection();
    EXPECT_EQ(deliver(model, counter), 0);
    EXPECT_TRUE(live.sent.empty());
    EXPECT_EQ(&model.getProgramData(), &DefaultProgramData);
}

// An undo or redo may change the current library program: its views re-read it, but the
// instrument is not sent anything.
TEST_F(CurrentProgram, UndoManagerChangesRefreshALibraryProgramOnly)
{
    CurrentProgramData model;
    AnnouncementCounter counter(model);
    auto* undoManager = application::ApplicationUndoManager::getInstance();

    // The rename targets library program 0, which is current from SetUp while the library is
    // selected.
    const auto rename = [&] {
        undoManager->beginNewTransaction("PasteProgramName");
        undoManager->perform(new x52718_action::SetProgramNameAction(0, liveLibrary().programData[0], "Renamed"));
    };

    rename();
    EXPECT_EQ(deliver(model, counter), 1);
    undoManager->undo();
    EXPECT_EQ(deliver(model, counter), 1);

    model.selectPresetProgram(0, 0);
    // This delivery takes up the preset selection's own announcement, so the next check counts
    // only the rename's effect.
    deliver(model, counter);
    rename();
    EXPECT_EQ(deliver(model, counter), 0);

    model.clearSelection();
    deliver(model, counter);
    undoManager->undo();
    EXPECT_EQ(deliver(model, counter), 0);

    EXPECT_EQ(live.sent.size(), 1u); // only the preset selection
}
