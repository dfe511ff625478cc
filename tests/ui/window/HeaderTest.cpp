/*
 * Tests HeaderComponent: its two-line program display for each kind of current program, the
 * display's update after a rename made through the undo manager, and the captions, commands and
 * positions of its four transfer buttons. Each test resets the editing state and gets a fresh
 * header; afterwards the header is destroyed and the CurrentProgramData singleton is set back to
 * nothing current with both indices at -1, so later tests start with nothing current.
 */
#include "app/ApplicationUndoManager.h"
#include "app/CurrentProgramData.h"
#include "app/DataChangeBroadcaster.h"
#include "app/actions/SetProgramNameAction.h"
#include "data/DataCenter.h"
#include "menu/CommandIds.h"
#include "tests/support/EditsFixture.h"
#include "ui/window/HeaderComponent.h"

#include <gtest/gtest.h>

namespace
{
using edits_test::liveLibrary;
using Source = x52718_data::CurrentProgramData::Source;

class HeaderTest : public ::testing::Test
{
protected:
    void SetUp() override { edits_test::resetEditingState(); }
    void TearDown() override
    {
        header.reset();
        auto* current = x52718_data::CurrentProgramData::getInstance();
        current->source = Source::nothing;
        current->programIndex = -1;
        current->presetIndex = -1;
    }

    // Makes the program current without sending it, then lets the header hear of it.
    void makeCurrent(Source source, int program, int preset = -1)
    {
        auto* current = x52718_data::CurrentProgramData::getInstance();
        current->source = source;
        current->programIndex = program;
        current->presetIndex = preset;
        // Triggering the async update and then handling it at once delivers the change
        // synchronously, so the header has updated before the test reads it.
        current->triggerAsyncUpdate();
        current->handleUpdateNowIfNeeded();
    }

    std::unique_ptr<HeaderComponent> header = std::make_unique<HeaderComponent>();
};
} // namespace

TEST_F(HeaderTest, TheDisplayNamesTheCurrentProgramLikeTheInstrument)
{
    auto& presets = x52718_data::DataCenter::getInstance()->presetLibrary;
    presets.presetData.assign(1, {});
    // Program 199 of preset 0 gets a name for the preset case; the preset list is cleared at the
    // end of the test.
    presets.presetData[0].getProgramData(199).setProgramName("Factory Bass");

    auto& sixteen = liveLibrary().programData[5].binary;
    // The name is stored from byte 4 of the binary: program 5 gets one filling all 16 bytes,
    // program 6 a name whose third byte lies outside ASCII, of which the display keeps only Ca.
    std::memcpy(sixteen.data() + 4, "Twelve chars    ", 16);
    auto& accented = liveLibrary().programData[6].binary;
    std::memcpy(accented.data() + 4, "Ca\xe9t", 4);

    struct Case
    {
        Source source;
        int program;
        int preset;
        juce::String first;
        juce::String second;
    };
    // The first line numbers from one, so index 0 shows 001 and preset program 199 shows Preset
    // 200; with nothing current both lines show dashes.
    const Case cases[] = {
        { Source::nothing, -1, -1, "    Prog ---", "----------------" },
        { Source::libraryProgram, 0, -1, "    Prog 001", "  Prog 0      " },
        { Source::presetProgram, 199, 0, "   Preset 200", "  Factory Bass" },
        { Source::libraryProgram, 5, -1, "    Prog 006", "Twelve chars    " },
        { Source::libraryProgram, 6, -1, "    Prog 007", "       Ca" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first.toStdString());
        makeCurrent(c.source, c.program, c.preset);
        EXPECT_EQ(header->getProgramDisplay().getFirstLine(), c.first);
        EXPECT_EQ(header->getProgramDisplay().getSecondLine(), c.second);
    }
    presets.presetData.clear();
}

TEST_F(HeaderTest, ARenameOfTheCurrentProgramShowsAfterTheChangeNotice)
{
    makeCurrent(Source::libraryProgram, 9);
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    undoManager->beginNewTransaction("PasteProgramName");
    undoManager->perform(new x52718_action::SetProgramNameAction(9, liveLibrary().programData[9], "Renamed"));
    edits_test::flushMessages();
    // flushMessages runs the queued messages, then the broadcaster's pending update is handled at
    // once so the header reads the new name.
    data::DataChangeBroadcaster::getInstance()->handleUpdateNowIfNeeded();
    EXPECT_EQ(header->getProgramDisplay().getSecondLine(), "  Renamed     ");
}

TEST_F(HeaderTest, TheButtonsRunTheirTransferCommands)
{
    const struct
    {
        juce::String caption;
        juce::CommandID command;
        juce::Rectangle<int> bounds;
    } expected[] = {
        { "Write ALL", x52718_menu::CommandIds::midiWriteLibrary, { 658, 7, 80, 24 } },
        { "Write PROG", x52718_menu::CommandIds::midiWriteProgram, { 566, 7, 80, 24 } },
        { "Receive PROG", x52718_menu::CommandIds::midiReceiveProgram, { 566, 37, 80, 24 } },
        { "Receive ALL", x52718_menu::CommandIds::midiReceiveLibrary, { 658, 37, 80, 24 } },
    };
    // With an 840 by 70 header, write buttons sit at y 7 and receive buttons at y 37, program ones
    // at x 566 and library ones at x 658.
    header->setBounds(0, 0, 840, 70);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(expected[i].caption.toStdString());
        auto& button = header->getButton(i);
        EXPECT_EQ(button.getButtonText(), expected[i].caption);
        EXPECT_EQ(button.getCommandID(), expected[i].command);
        EXPECT_EQ(button.getBounds(), expected[i].bounds);
    }
}
