// Templates chosen in the template dialog, applied to the user scale or octave being edited.

#include "app/ApplicationUndoManager.h"
#include "app/TuningState.h"
#include "midi/MidiDeviceManager.h"
#include "tests/support/TestSupport.h"
#include "tests/tuning/TuningTestFixture.h"
#include "tuning/TuningEditOperations.h"
#include "tuning/TuningTemplateComponent.h"

using namespace tuning_test;
using TuningEditor::TuningEditOperations;

namespace
{
// Fixture for applying templates, adding `stored()` so one table of cases can cover both user
// octave slots and user scale slots.
class TuningTemplateApplyTest : public TuningFixture
{
protected:
    // Maps an editor slot to its library record: slots 0-5 read octave `slot`, slots 6-11 read
    // scale `slot - 6`. For example, slot 7 reads entry `index` of scale 1.
    static Entry stored(int slot, int index)
    {
        return slot < 6 ? libraryOctaveEntry(slot, index) : libraryScaleEntry(slot - 6, index);
    }
};
} // namespace

// Each case selects a slot, applies one template id and checks a few stored entries and the single
// undo step it leaves. For example, Ionian (9) on slot 6 moves key 61 to note 62.
TEST_F(TuningTemplateApplyTest, ATemplateFillsTheEditedScaleOrOctave)
{
    struct Expected
    {
        int index;
        Entry entry;
    };
    struct Case
    {
        int slot; // 0-5 user octaves, 6-11 user scales
        int id;
        std::vector<Expected> entries;
    } cases[] = {
        { 7, 1, { { 0, { 0, 0, 0 } }, { 61, { 61, 0, 0 } }, { 127, { 127, 0, 0 } } } },
        { 6, 9, { { 60, { 60, 0, 0 } }, { 61, { 62, 0, 0 } }, { 99, { 127, 0, 0 } }, { 100, { 100, 0, 0 } } } },
        { 11, 15, { { 0, { 0x7F, 0x7F, 0x7F } }, { 24, { 0x7F, 0x7F, 0x7F } } } },
        { 0, 2, { { 0, { 0x00, 0, 0 } }, { 1, { 0x00, 0x59, 0x4D } }, { 4, { 0x03, 0x6E, 0x0A } } } },
        { 3, 14, { { 0, { 0x00, 0, 0 } }, { 1, { 0x7F, 0, 0 } }, { 11, { 0x75, 0, 0 } } } },
        { 5, 21, { { 0, { 0x74, 0, 0 } }, { 11, { 0x17, 0, 0 } } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " template " << c.id);
        // The loop runs inside one test, so the fixture reset is called by hand to give every case
        // a fresh library, an empty undo history and the default slot.
        SetUp();
        // Something to overwrite in every case.
        if (c.slot < 6)
            setLibraryOctaveEntry(c.slot, 0, { 0x05, 0x05, 0x05 });
        else
            setLibraryScaleEntry(c.slot - 6, 0, { 0x05, 0x05, 0x05 });
        // `applyTemplateId` writes into whichever slot is selected, so the slot must be chosen
        // first.
        TuningEditOperations::selectTuningSlot(c.slot);

        EXPECT_TRUE(TuningTemplateComponent::applyTemplateId(c.id));
        for (const auto& e : c.entries)
            EXPECT_EQ(stored(c.slot, e.index), e.entry) << "entry " << e.index;
        // Exactly one undo step per application, named by the record kind: octave slots below 6,
        // scale slots from 6.
        EXPECT_EQ(undoNames(), juce::StringArray { c.slot < 6 ? "PasteTuneOct" : "PasteTuneScale" });
    }
}

// Ids 0, 24 and -3 lie outside the 1..23 table. The fixture is not reset between iterations, so an
// empty undo list also proves that no earlier id added a step.
TEST_F(TuningTemplateApplyTest, IdsOutsideTheTableChangeNothing)
{
    for (const int slot : { 2, 8 })
        for (const int id : { 0, 24, -3 })
        {
            SCOPED_TRACE(testing::Message() << "slot " << slot << " id " << id);
            TuningEditOperations::selectTuningSlot(slot);
            // Snapshots of both the scale and the octave record the slot could reach, so a write
            // to either one is caught.
            const auto before = library().getTuneScaleData(slot < 6 ? 0 : slot - 6).binary;
            const auto octaveBefore = library().getTuneOctData(slot < 6 ? slot : 0).binary;

            // The refusal is printed with `id - 1` in `%03d`: id 24 prints "023", and id 0 prints
            // "-01".
            testing::internal::CaptureStdout();
            EXPECT_FALSE(TuningTemplateComponent::applyTemplateId(id));
            EXPECT_EQ(testing::internal::GetCapturedStdout(),
                      juce::String::formatted("Preset Numbre is invalid:%03d\n", id - 1).toStdString());

            EXPECT_EQ(library().getTuneScaleData(slot < 6 ? 0 : slot - 6).binary, before);
            EXPECT_EQ(library().getTuneOctData(slot < 6 ? slot : 0).binary, octaveBefore);
            EXPECT_TRUE(undoNames().isEmpty());
        }
}

TEST_F(TuningTemplateApplyTest, TheDialogAppliesEveryChoiceAsItsOwnStepAndOkClosesIt)
{
    TuningTemplateComponent content;
    EXPECT_EQ(content.getTemplateChoice().getNumItems(), 23);
    EXPECT_EQ(content.getTemplateChoice().getItemText(22), juce::String("QJ003"));

    // Synchronous notification applies each choice at once. After Ionian and then Reverse on user
    // scale 1, key 61 plays 120 - 61 = 59.
    content.getTemplateChoice().setSelectedId(9, juce::sendNotificationSync);  // Ionian
    content.getTemplateChoice().setSelectedId(14, juce::sendNotificationSync); // Reverse
    EXPECT_EQ(stored(6, 61), (Entry { 59, 0, 0 }));
    EXPECT_EQ(undoNames().size(), 2);

    // Undo removes only the Reverse step, so key 61 goes back to Ionian's 62.
    application::ApplicationUndoManager::getInstance()->undo();
    EXPECT_EQ(stored(6, 61), (Entry { 62, 0, 0 }));

    // The content is added non-owned because it lives on the stack, and it is detached again
    // before it is destroyed at the end of the test.
    juce::DialogWindow window("template", juce::Colours::white, true, false);
    window.setContentNonOwned(&content, true);
    int result = -1;
    // `result` starts at -1 so the message loop runs until the modal callback has delivered the
    // exit code. OK gives 1.
    window.enterModalState(false, juce::ModalCallbackFunction::create([&result](int r) { result = r; }));
    content.getOkButton().triggerClick();
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return result >= 0; }));
    EXPECT_EQ(result, 1);
    window.clearContentComponent();
}

TEST_F(TuningTemplateApplyTest, TheDialogIsDarkForMemberCode8)
{
    const struct
    {
        int memberCode;
        juce::Colour background;
    } cases[] = { { 8, juce::Colour(0xFF333333) }, { 1, juce::Colours::white } };
    for (const auto& c : cases)
    {
        // The member code lives on a shared singleton and is set before each component is built.
        // It is put back to -1 afterwards so later tests do not see it.
        midi::MidiDeviceManager::getInstance()->setMemberCode(c.memberCode);
        TuningTemplateComponent content;
        // A 1x1 snapshot at (2,2) samples the background colour only.
        EXPECT_EQ(content.createComponentSnapshot({ 2, 2, 1, 1 }).getPixelAt(0, 0), c.background);
    }
    midi::MidiDeviceManager::getInstance()->setMemberCode(-1);
}
