// The tuning editor page on screen: what its boxes show, slots and pages, the keys it takes and
// the ones it leaves to the window, and edits through its boxes down to the library.

#include "app/ApplicationUndoManager.h"
#include "data/CQVWResource.h"
#include "app/DataChangeBroadcaster.h"
#include "app/DataEditStatus.h"
#include "app/TuningState.h"
#include "app/TuningTabState.h"
#include "menu/ApplicationMenuManager.h"
#include "midi/MidiDeviceManager.h"
#include "midi/MidiNoteReceiveTask.h"
#include "tests/support/TestSupport.h"
#include "tests/tuning/TuningTestFixture.h"
#include "tuning/TuningEditComponent.h"
#include "tuning/TuningEditOperations.h"
#include "ui/dialogs/OpenDialogs.h"

using namespace tuning_test;

namespace
{
// Records the keys that reach the window, where the application's shortcuts listen.
struct WindowKeys : juce::KeyListener
{
    // Claims every key that reaches the window, so none goes further, and keeps the keys in
    // arrival order for the tests to compare.
    bool keyPressed(const juce::KeyPress& key, juce::Component*) override
    {
        keys.add(key);
        return true;
    }
    juce::Array<juce::KeyPress> keys;
};

// Shows a TuningEditComponent in a visible window with a key listener on it, over a library where
// note n of user scale 1 holds n with fraction n % 100. The tests drive it by clicks, keys, drags
// and wheel steps as a user would.
class TuningEditComponentTest : public TuningFixture
{
protected:
    void SetUp() override
    {
        // The fixture's own setup runs first, so the entries below go into the state it prepared.
        TuningFixture::SetUp();
        // Every note of user scale 1 a step apart from its neighbours, so each page differs.
        for (int n = 0; n < 128; ++n)
            setLibraryScaleEntry(0, n, { (juce::uint8) n, 0x00, (juce::uint8) (n % 100) });
        // Gives user scale 2 one changed note, 84, which the slot-button test finds in the first
        // box of page 7.
        setLibraryScaleEntry(1, 84, { 84, 0x40, 0x00 });
        window = std::make_unique<juce::DocumentWindow>("tuning", juce::Colours::black, 0, true);
        // The window owns the editor through setContentOwned, so this pointer stays valid until
        // window is reset and is never deleted here.
        editor = new TuningEditComponent();
        window->setContentOwned(editor, true);
        window->addKeyListener(&windowKeys);
        window->setVisible(true);
        // The editor's first refresh runs before any test looks at its boxes.
        settle();
    }

    void TearDown() override
    {
        // The listener is removed before the window goes, the reverse of SetUp's order.
        window->removeKeyListener(&windowKeys);
        window.reset();
        // BoxColoursFollowTheMemberCode changes the device manager's member code; it is set back
        // here so no other test starts with it.
        midi::MidiDeviceManager::getInstance()->setMemberCode(-1);
        TuningFixture::TearDown();
    }

    // Delivers every pending notice and the editor's deferred refresh.
    void settle()
    {
        // Several rounds, because a delivered notice or a refresh may post further messages that
        // the next round picks up.
        for (int i = 0; i < 3; ++i)
        {
            flushMessages();
            editor->handleUpdateNowIfNeeded();
        }
    }

    std::vector<int> shownNotes()
    {
        std::vector<int> notes;
        // Reads the twelve note boxes of the shown page; the last page's blank boxes read 0.
        for (int k = 0; k < 12; ++k)
            notes.push_back((int) editor->getNoteBox(k).getValue());
        return notes;
    }

    // The key goes in through the peer, so it reaches the focused component first and the window's
    // listener only if nothing consumed it on the way. The result says whether anything did.
    bool press(const juce::KeyPress& key) { return window->getPeer()->handleKeyPress(key); }

    // A click as the window's peer delivers it: the component under the pointer takes the
    // keyboard focus, or hands it up to the first parent that wants it.
    void click(juce::Component& c)
    {
        // Each click comes 10 s after the last, so no two clicks in the whole run fall within a
        // double-click interval.
        static juce::int64 time = 100000;
        time += 10000; // never a double click
        auto* peer = window->getPeer();
        // The component's centre in the window's coordinates, which is where the peer takes its
        // mouse positions.
        const auto at = window->getLocalPoint(&c, c.getLocalBounds().getCentre()).toFloat();
        const auto mouse = juce::MouseInputSource::InputSourceType::mouse;
        const auto pressure = juce::MouseInputSource::defaultPressure;
        peer->handleMouseEvent(mouse, at, juce::ModifierKeys::leftButtonModifier, pressure, 0.0f, time);
        // The release comes 50 ms after the press, at the same point, with no button held.
        peer->handleMouseEvent(mouse, at, juce::ModifierKeys(), pressure, 0.0f, time + 50);
    }

    // Opens a box's text editor with a click and Return, types the text and ends it with Return,
    // as at the keyboard.
    void type(TuningEditor::Slider& box, const juce::String& text)
    {
        auto* label = box.getTextBox();
        click(box);
        // Return in a focused box opens its text editor; it must be consumed for the typing below
        // to land anywhere.
        ASSERT_TRUE(press(juce::KeyPress(juce::KeyPress::returnKey)));
        auto* textEditor = label->getCurrentTextEditor();
        ASSERT_NE(textEditor, nullptr);
        ASSERT_TRUE(textEditor->hasKeyboardFocus(false));
        textEditor->setText(text, false);
        // The waits below allow up to 200 rounds of 10 ms each.
        press(juce::KeyPress(juce::KeyPress::returnKey));
        // The text editor hands its Return on through a message.
        for (int i = 0; i < 200 && label->getCurrentTextEditor() != nullptr; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        ASSERT_EQ(label->getCurrentTextEditor(), nullptr);
        // The focus then goes back to the box.
        for (int i = 0; i < 200 && ! box.hasKeyboardFocus(false); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        ASSERT_TRUE(box.hasKeyboardFocus(false));
    }

    static std::vector<juce::uint8> libraryScale(int scale)
    {
        // A copy of the library's raw scale bytes, to compare with what was sent.
        const auto& binary = library().getTuneScaleData(scale).binary;
        return { binary.begin(), binary.end() };
    }

    juce::MouseEvent event(juce::Component& c, float y, bool dragged = false)
    {
        const auto now = juce::Time::getCurrentTime();
        // Every event's mouse-down position is (10, 9), so a drag's distance is its y minus 9.
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, y }, {}, 1.0f, 0, 0, 0, 0,
                                &c, &c, now, { 10.0f, 9.0f }, now, 1, dragged);
    }

    void drag(TuningEditor::Slider& box, std::initializer_list<float> ys)
    {
        // The press is at y 9, the same down position every event carries.
        box.mouseDown(event(box, 9.0f));
        for (float y : ys)
            box.mouseDrag(event(box, y, true));
        // The release is at the last drag position, so the value where the drag ended is the one
        // entered.
        box.mouseUp(event(box, *(ys.end() - 1), true));
    }

    void wheel(TuningEditor::Slider& box, float deltaY)
    {
        // A counter gives each wheel event a later time than the one before.
        static int count = 0;
        const auto when = juce::Time(5000 + ++count);
        juce::MouseEvent e(juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, 9.0f }, {}, 1.0f, 0, 0, 0, 0,
                           &box, &box, when, { 10.0f, 9.0f }, when, 0, false);
        // A vertical delta only: not reversed, not smooth, not inertial.
        box.mouseWheelMove(e, { 0.0f, deltaY, false, false, false });
    }

    std::unique_ptr<juce::DocumentWindow> window;
    TuningEditComponent* editor = nullptr;
    WindowKeys windowKeys;
};
} // namespace

TEST_F(TuningEditComponentTest, OpensOnPageFiveOfUserScaleOne)
{
    // Page five shows notes 60 to 71, so page p starts at note 12 p.
    EXPECT_EQ(shownNotes(), (std::vector<int> { 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71 }));
    EXPECT_EQ((int) editor->getCentBox(1).getValue(), 0); // fraction 61: 0.37 cent
    EXPECT_EQ(editor->getNoteBox(1).getTextBox()->getText(), juce::String("C#4"));
    // The shown page's label is white, and the others are white at half alpha.
    EXPECT_EQ(editor->getPageLabel(5).findColour(juce::Label::textColourId), juce::Colours::white);
    EXPECT_EQ(editor->getPageLabel(4).findColour(juce::Label::textColourId), juce::Colour(0x80FFFFFF));
    EXPECT_TRUE(editor->getPageSelector(5).isHighlighted());
    EXPECT_FALSE(editor->getPageSelector(6).isHighlighted());
    // Showing a tuning writes nothing: the odd fractions stay as they are.
    EXPECT_EQ(libraryScaleEntry(0, 61), (Entry { 61, 0x00, 61 }));
    EXPECT_TRUE(undoNames().isEmpty());
}

TEST_F(TuningEditComponentTest, OnlyLeftAndRightStayInTheEditorEveryOtherKeyReachesTheWindow)
{
    editor->grabKeyboardFocus(); // as a click on the page or one of its boxes does
    ASSERT_TRUE(editor->hasKeyboardFocus(true));

    const juce::KeyPress ctrlZ('z', juce::ModifierKeys::ctrlModifier, 0);
    const juce::KeyPress ctrlS('s', juce::ModifierKeys::ctrlModifier, 0);
    press(ctrlZ);
    press(ctrlS);
    press(juce::KeyPress(juce::KeyPress::rightKey));
    // Right is consumed by the editor, so only the two shortcuts reach the window.
    ASSERT_EQ(windowKeys.keys.size(), 2);
    EXPECT_EQ(windowKeys.keys[0], ctrlZ);
    EXPECT_EQ(windowKeys.keys[1], ctrlS);

    // Right moved the page at once, before any deferred refresh.
    EXPECT_EQ(currentOctavePage, 6);
    // Page 6 starts at note 72.
    EXPECT_EQ(shownNotes().front(), 72);
}

TEST_F(TuningEditComponentTest, ArrowsStepThePageWithinItsLimits)
{
    // Each case picks a slot and a page, hands one key straight to the editor and checks the page
    // afterwards. Right on the last page (10) and Left on page 0 stay put, Left on page 3 goes to
    // 2, Shift+Right is not a page step, and Right does nothing in octave slot 1.
    struct Case
    {
        int slot;
        int page;
        juce::KeyPress key;
        int pageAfter;
    } cases[] = {
        { 6, 10, juce::KeyPress(juce::KeyPress::rightKey), 10 },
        { 6, 0, juce::KeyPress(juce::KeyPress::leftKey), 0 },
        { 6, 3, juce::KeyPress(juce::KeyPress::leftKey), 2 },
        { 6, 3, juce::KeyPress(juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0), 3 },
        { 1, 3, juce::KeyPress(juce::KeyPress::rightKey), 3 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " page " << c.page);
        // Selecting user scale 1 first makes each case's own slot choice a change from a known
        // slot.
        editor->buttonClicked(&editor->getScaleSlotButton(0));
        // Slots below 6 are octave slot buttons; slot 6 and above are scale slot buttons, counted
        // from 6.
        editor->buttonClicked(c.slot < 6 ? &editor->getOctaveSlotButton(c.slot) : &editor->getScaleSlotButton(c.slot - 6));
        settle();
        // The page is set after the slot's load has settled, so the key starts from this page.
        currentOctavePage = (juce::uint8) c.page;
        EXPECT_TRUE(editor->keyPressed(c.key, editor));
        EXPECT_EQ(currentOctavePage, c.pageAfter);
    }
    // Keys handed straight to keyPressed never reach the window's listener.
    EXPECT_TRUE(windowKeys.keys.isEmpty());
}

TEST_F(TuningEditComponentTest, TheLastPageShowsNotes120To127AndBlanksTheRest)
{
    currentOctavePage = 9;
    // Right from page 9 opens page 10, which holds only notes 120 to 127.
    editor->keyPressed(juce::KeyPress(juce::KeyPress::rightKey), editor);
    EXPECT_EQ(shownNotes(), (std::vector<int> { 120, 121, 122, 123, 124, 125, 126, 127, 0, 0, 0, 0 }));
    for (int k = 8; k < 12; ++k)
    {
        // The four boxes past note 127 take no input, and their note text is fully transparent.
        EXPECT_FALSE(editor->getCentBox(k).isInputEnabled());
        EXPECT_FALSE(editor->getCentBox(k).isTextBoxEditable());
        EXPECT_EQ(editor->getNoteBox(k).findColour(juce::Slider::textBoxTextColourId).getAlpha(), 0);
    }

    editor->keyPressed(juce::KeyPress(juce::KeyPress::leftKey), editor);
    EXPECT_TRUE(editor->getCentBox(9).isInputEnabled());
    EXPECT_TRUE(editor->getCentBox(9).isTextBoxEditable());
    // Back on page 9, box 9 shows note 108 + 9.
    EXPECT_EQ(shownNotes()[9], 117);
}

TEST_F(TuningEditComponentTest, SlotButtonsLoadTheirTuningAndSwitchTheNoteBoxes)
{
    RecordedTuningSends sends;
    tuningTabShown = 1;
    currentOctavePage = 7;
    // Scale slot button 1 is slot 7, the one after scale slot button 0's slot 6.
    editor->buttonClicked(&editor->getScaleSlotButton(1));
    EXPECT_EQ(currentTuningSlot, 7);
    EXPECT_EQ((int) editor->getNoteBox(0).getValue(), 85); // 84 with half a semitone
    // Half a semitone above 84 shows as note 85 less 50 cents.
    EXPECT_EQ((int) editor->getCentBox(0).getValue(), -50);
    // The chosen slot's button shows the pressed picture, every other one the plain picture.
    EXPECT_EQ(editor->getScaleSlotButton(1).getNormalImage(), editor->getScaleSlotButton(1).getDownImage());
    EXPECT_NE(editor->getScaleSlotButton(0).getNormalImage(), editor->getScaleSlotButton(1).getNormalImage());
    EXPECT_EQ(editor->getScaleSlotButton(0).getNormalImage(), editor->getOctaveSlotButton(0).getNormalImage());

    editor->buttonClicked(&editor->getOctaveSlotButton(2));
    settle();
    EXPECT_EQ(currentTuningSlot, 2);
    // In an octave slot the note boxes range from -12 to 23, and box 11 shows a bare note name.
    EXPECT_EQ(editor->getNoteBox(0).getMinimum(), -12.0);
    EXPECT_EQ(editor->getNoteBox(0).getMaximum(), 23.0);
    EXPECT_EQ(editor->getNoteBox(11).getTextBox()->getText(), juce::String(" B "));
    // An octave has no pages, so page 7's selector and label are not shown as current.
    EXPECT_FALSE(editor->getPageSelector(7).isHighlighted());
    // With the tab shown, loading the octave slot sends it.
    EXPECT_FALSE(sends.octaves.empty());
    EXPECT_EQ(editor->getPageLabel(7).findColour(juce::Label::textColourId), juce::Colour(0x80FFFFFF));
}

TEST_F(TuningEditComponentTest, ADragBackToItsStartRecordsAndChangesNothing)
{
    auto& cent = editor->getCentBox(2);
    // The drag goes out to y 89 and back to its start at 9, so it ends on the value it began with.
    drag(cent, { 9.0f + 40.0f, 9.0f + 80.0f, 9.0f });
    settle();
    EXPECT_TRUE(undoNames().isEmpty());
    EXPECT_EQ(libraryScaleEntry(0, 62), (Entry { 62, 0x00, 62 }));
    EXPECT_EQ(workingEntry(62), (Entry { 62, 0x00, 62 }));
    EXPECT_EQ((int) cent.getValue(), 0);
}

TEST_F(TuningEditComponentTest, AnEditIsOneUndoStepAndAnUndoRightAfterItStays)
{
    auto& cent = editor->getCentBox(0);
    drag(cent, { 9.0f + 60.0f, 9.0f + 130.0f }); // down past half the extent: -50
    // -50 cents on note 60 is stored as note 59 with a fraction, as one PasteTuneScale step.
    EXPECT_EQ(libraryScaleEntry(0, 60), (Entry { 59, 0x40, 0x00 }));
    EXPECT_EQ(undoNames(), juce::StringArray { "PasteTuneScale" });

    // Undo before the editor's deferred refresh and the library notice have run.
    application::ApplicationUndoManager::getInstance()->undo();
    // The deferred refresh runs only now, after the undo, and must not store the dragged value
    // back.
    editor->handleUpdateNowIfNeeded();
    settle();
    EXPECT_EQ(libraryScaleEntry(0, 60), (Entry { 60, 0x00, 60 }));
    EXPECT_EQ((int) editor->getCentBox(0).getValue(), 0);
    EXPECT_EQ((int) editor->getNoteBox(0).getValue(), 60);

    // One wheel notch: one step, one undoable edit.
    wheel(editor->getNoteBox(3), 50.0f / 256.0f);
    settle();
    // Note box 3 goes up one, from 63 to 64, while its fraction 63 stays.
    EXPECT_EQ(libraryScaleEntry(0, 63), (Entry { 64, 0x00, 63 }));
    EXPECT_EQ(undoNames().size(), 1);
}

TEST_F(TuningEditComponentTest, InitializeResetsTheEditedTuningAsOneStep)
{
    // Initialize sets each note of the edited scale to its own number with no fraction, as one
    // step.
    editor->buttonClicked(&editor->getInitializeButton());
    settle();
    EXPECT_EQ(libraryScaleEntry(0, 61), (Entry { 61, 0, 0 }));
    EXPECT_EQ(libraryScaleEntry(0, 127), (Entry { 127, 0, 0 }));
    EXPECT_EQ(undoNames(), juce::StringArray { "PasteTuneScale" });

    // An octave entry is changed first, so its reset to 5, 0, 0 shows.
    setLibraryOctaveEntry(3, 5, { 0x10, 0x11, 0x12 });
    editor->buttonClicked(&editor->getOctaveSlotButton(3));
    editor->buttonClicked(&editor->getInitializeButton());
    settle();
    EXPECT_EQ(libraryOctaveEntry(3, 5), (Entry { 5, 0, 0 }));
    // Each Initialize is its own undo step.
    EXPECT_EQ(undoNames().size(), 2);
}

// Write, Receive and Template run the application's commands of those names.
TEST_F(TuningEditComponentTest, WriteReceiveAndTemplateButtonsTriggerTheirCommands)
{
    // Each button's command ID must name the command whose title is the resource string of its
    // key.
    auto& commandManager = x52718_menu::ApplicationMenuManager::getInstance()->commandManager;
    const std::pair<ui::ImageTextButton*, const char*> bound[] = {
        { &editor->getWriteButton(), "MenuMidiWriteTuning" },
        { &editor->getReceiveButton(), "MenuMidiReceiveTuning" },
        { &editor->getTemplateButton(), "MenuFileTuningTemplate" },
    };
    for (const auto& [button, nameKey] : bound)
    {
        SCOPED_TRACE(nameKey);
        const auto name = CQVWResource::getString(nameKey);
        // An empty resource string would match a command with no name, so it must be present.
        EXPECT_TRUE(name.isNotEmpty());
        EXPECT_EQ(commandManager.getNameOfCommand(button->getCommandID()), name);
    }
}

TEST_F(TuningEditComponentTest, ShowingTheTabSendsTheTuningAndPutsTheLightsOut)
{
    RecordedTuningSends sends;
    // Lights set on by incoming notes, which showing the tab should clear.
    x52718_midi::MidiNoteReceiveTask::incomingKeyStates[61] = 1;
    x52718_midi::MidiNoteReceiveTask::incomingPitchClassStates[1] = 1;

    juce::TabbedButtonBar tabs(juce::TabbedButtonBar::TabsAtTop);
    tabs.addTab("LIBRARY", juce::Colours::grey, 0);
    tabs.addTab("MICROTUNING", juce::Colours::grey, 1);
    tabs.addChangeListener(editor);
    // Tab 0 is made current silently, so selecting tab 1 with notification is a real change the
    // editor hears.
    tabs.setCurrentTabIndex(0, false);
    tabs.setCurrentTabIndex(1, true);
    // Delivers the bar's change broadcast now, instead of through the message loop.
    tabs.dispatchPendingMessages();
    // The bar is local and goes before the editor does, so the editor stops listening first.
    tabs.removeChangeListener(editor);

    EXPECT_EQ(tuningTabShown, 1);
    ASSERT_EQ(sends.scales.size(), 1u);
    // The whole current scale goes out unchanged, as the library holds it.
    EXPECT_EQ(sends.scales[0], std::vector<juce::uint8>(library().getTuneScaleData(0).binary.begin(),
                                                         library().getTuneScaleData(0).binary.end()));
    EXPECT_EQ(x52718_midi::MidiNoteReceiveTask::incomingKeyStates[61], 0);
    EXPECT_EQ(x52718_midi::MidiNoteReceiveTask::incomingPitchClassStates[1], 0);
}

TEST_F(TuningEditComponentTest, BoxColoursFollowTheMemberCode)
{
    // Member code 8 gives white text on dark grey boxes, and 3 gives black text on light grey; box
    // 1 (C#4 on page five) keeps white text either way.
    struct Case
    {
        int memberCode;
        juce::Colour whiteKeyText;
        juce::Colour background;
    } cases[] = {
        { 8, juce::Colours::white, juce::Colours::darkgrey },
        { 3, juce::Colours::black, juce::Colours::lightgrey },
    };
    for (const auto& c : cases)
    {
        midi::MidiDeviceManager::getInstance()->setMemberCode(c.memberCode);
        // updateSliders is called so the new member code is applied to the boxes.
        editor->updateSliders();
        EXPECT_EQ(editor->getNoteBox(0).findColour(juce::Slider::textBoxTextColourId), c.whiteKeyText);
        EXPECT_EQ(editor->getCentBox(0).getTextBox()->findColour(juce::Label::textColourId), c.whiteKeyText);
        EXPECT_EQ(editor->getNoteBox(1).findColour(juce::Slider::textBoxTextColourId), juce::Colours::white);
        EXPECT_EQ(editor->getNoteBox(4).findColour(juce::Slider::textBoxBackgroundColourId), c.background);
    }
}

TEST_F(TuningEditComponentTest, APageSelectorClickShowsItsPageAtOnceInAScaleOnly)
{
    // A press on a selector changes the page at once, without settle; page 9 starts at 108.
    editor->getPageSelector(9).mouseDown(event(editor->getPageSelector(9), 5.0f));
    EXPECT_EQ(currentOctavePage, 9);
    EXPECT_EQ(shownNotes().front(), 108);
    EXPECT_TRUE(editor->getPageSelector(9).isHighlighted());

    // In an octave slot a selector press leaves the page at 9, and no selector is highlighted.
    editor->buttonClicked(&editor->getOctaveSlotButton(0));
    editor->getPageSelector(2).mouseDown(event(editor->getPageSelector(2), 5.0f));
    EXPECT_EQ(currentOctavePage, 9);
    EXPECT_FALSE(editor->getPageSelector(9).isHighlighted());
}

TEST_F(TuningEditComponentTest, ArrowsInAClickedBoxAreUndoableStepsAndLeftAndRightStillPage)
{
    RecordedTuningSends sends;
    tuningTabShown = 1;
    // The scale before any step, which the two undos below must bring back exactly.
    const auto before = libraryScale(0);
    auto* undoManager = application::ApplicationUndoManager::getInstance();

    // Up on cent box 2 raises it from 0 to 1; Down on note box 3 lowers it from 63 to 62.
    struct Case
    {
        TuningEditor::Slider* box;
        int key;
        int valueAfter;
    } cases[] = {
        { &editor->getCentBox(2), juce::KeyPress::upKey, 1 },
        { &editor->getNoteBox(3), juce::KeyPress::downKey, 62 },
    };
    size_t steps = 0;
    for (const auto& c : cases)
    {
        click(*c.box);
        ASSERT_TRUE(c.box->hasKeyboardFocus(false)) << "a click gives the box the focus";
        EXPECT_TRUE(press(juce::KeyPress(c.key)));
        settle();
        ++steps;
        EXPECT_EQ((int) c.box->getValue(), c.valueAfter);
        // Each step is an edit as a wheel notch is: recorded, sent once, and the library holds it.
        EXPECT_EQ(undoNames().size(), (int) steps);
        ASSERT_EQ(sends.scales.size(), steps);
        EXPECT_EQ(sends.scales.back(), libraryScale(0));
    }
    EXPECT_NE(libraryScale(0), before);
    // One undo per step restores the scale.
    undoManager->undo();
    undoManager->undo();
    settle();
    EXPECT_EQ(libraryScale(0), before);

    // Left and Right page from the box; other keys go on to the window.
    click(editor->getCentBox(2));
    // Right pages at once from page 5 to 6; the two Lefts then reach page 4, which starts at 48.
    press(juce::KeyPress(juce::KeyPress::rightKey));
    EXPECT_EQ(currentOctavePage, 6);
    press(juce::KeyPress(juce::KeyPress::leftKey));
    press(juce::KeyPress(juce::KeyPress::leftKey));
    settle();
    EXPECT_EQ(currentOctavePage, 4);
    EXPECT_EQ(shownNotes().front(), 48);
    const juce::KeyPress ctrlZ('z', juce::ModifierKeys::ctrlModifier, 0);
    press(ctrlZ);
    // Only Ctrl+Z reached the window; the box took the arrows.
    ASSERT_EQ(windowKeys.keys.size(), 1);
    EXPECT_EQ(windowKeys.keys[0], ctrlZ);
}

TEST_F(TuningEditComponentTest, ATypedEntryIsOneStepAndOneSendAndLeftPagesRightAfterIt)
{
    RecordedTuningSends sends;
    tuningTabShown = 1;

    // Typing -50 into cent box 0 gives the same stored result as the drag in the undo test.
    type(editor->getCentBox(0), "-50");
    settle();
    EXPECT_EQ(libraryScaleEntry(0, 60), (Entry { 59, 0x40, 0x00 }));
    EXPECT_EQ(undoNames(), juce::StringArray { "PasteTuneScale" });
    ASSERT_EQ(sends.scales.size(), 1u);
    EXPECT_EQ(sends.scales[0], libraryScale(0));

    // The box keeps the focus after the entry, so Left pages at once, and paging stores and sends
    // nothing new.
    press(juce::KeyPress(juce::KeyPress::leftKey));
    settle();
    EXPECT_EQ(currentOctavePage, 4);
    EXPECT_EQ(shownNotes().front(), 48);
    EXPECT_EQ(libraryScaleEntry(0, 60), (Entry { 59, 0x40, 0x00 }));
    EXPECT_EQ(undoNames().size(), 1);
    EXPECT_EQ(sends.scales.size(), 1u);
}

// A termination request ends an entry still being typed as Escape does: nothing is entered, sent
// or recorded, and nothing is left open that would hold the request back.
TEST_F(TuningEditComponentTest, AnEntryEndedByWhatIsOpenBeingClosedEntersNothing)
{
    RecordedTuningSends sends;
    tuningTabShown = 1;
    auto& cent = editor->getCentBox(0);
    click(cent);
    ASSERT_TRUE(press(juce::KeyPress(juce::KeyPress::returnKey)));
    auto* label = cent.getTextBox();
    ASSERT_NE(label->getCurrentTextEditor(), nullptr);
    label->getCurrentTextEditor()->setText("-50", false);
    // The open text editor counts among the open dialogs, which a termination request closes.
    ASSERT_TRUE(ui::OpenDialogs::anyOpen());

    // Closes the text editor the way a termination request would.
    ui::OpenDialogs::closeTopmost();
    for (int i = 0; i < 200 && ui::OpenDialogs::anyOpen(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    settle();
    EXPECT_FALSE(ui::OpenDialogs::anyOpen());
    EXPECT_EQ(label->getCurrentTextEditor(), nullptr);
    // The box shows its old value again.
    EXPECT_EQ(label->getText(), juce::String("0"));
    EXPECT_EQ(libraryScaleEntry(0, 60), (Entry { 60, 0x00, 60 }));
    EXPECT_EQ(workingEntry(60), (Entry { 60, 0x00, 60 }));
    EXPECT_TRUE(undoNames().isEmpty());
    // Nothing is marked as edited either.
    EXPECT_FALSE(application::DataEditStatus::getInstance()->isEdited());
    EXPECT_TRUE(sends.scales.empty());
}

TEST_F(TuningEditComponentTest, ADragSendsNothingUntilItEndsThenOneDumpAndAnUndoOneMore)
{
    RecordedTuningSends sends;
    tuningTabShown = 1;
    const auto before = libraryScale(0);
    auto& cent = editor->getCentBox(0);

    // A press and drags with no release: the working copy follows, but nothing is sent yet.
    cent.mouseDown(event(cent, 9.0f));
    for (float y : { 20.0f, 40.0f, 60.0f, 80.0f })
        cent.mouseDrag(event(cent, y, true));
    settle();
    EXPECT_NE(workingEntry(60), (Entry { 60, 0x00, 60 })); // the working copy follows the drag
    EXPECT_TRUE(sends.scales.empty());

    // The release ends the edit and sends one dump of the library's new scale.
    cent.mouseUp(event(cent, 80.0f, true));
    settle();
    ASSERT_EQ(sends.scales.size(), 1u);
    EXPECT_EQ(sends.scales[0], libraryScale(0));
    EXPECT_NE(sends.scales[0], before);

    // The undo sends the tuning as it was before the drag, as a second dump.
    application::ApplicationUndoManager::getInstance()->undo();
    settle();
    ASSERT_EQ(sends.scales.size(), 2u);
    EXPECT_EQ(sends.scales[1], before);
}

TEST_F(TuningEditComponentTest, AWheelStepSendsExactlyOneDump)
{
    RecordedTuningSends sends;
    tuningTabShown = 1;

    // One notch raises cent box 5 by one.
    wheel(editor->getCentBox(5), 50.0f / 256.0f);
    settle();
    EXPECT_EQ((int) editor->getCentBox(5).getValue(), 1);
    ASSERT_EQ(sends.scales.size(), 1u);
    EXPECT_EQ(sends.scales[0], libraryScale(0));

    // Paging afterwards sends nothing more: the instrument already holds this tuning.
    editor->grabKeyboardFocus();
    // Right pages from the focused editor to page 6 and stores nothing new.
    press(juce::KeyPress(juce::KeyPress::rightKey));
    settle();
    EXPECT_EQ(sends.scales.size(), 1u);
}

TEST_F(TuningEditComponentTest, AnUndoShowsOnThePageWithTheLibraryNoticeNotAfterIt)
{
    wheel(editor->getCentBox(4), 50.0f / 256.0f);
    settle();
    ASSERT_EQ((int) editor->getCentBox(4).getValue(), 1);

    // The page follows the library notice itself, so that the window paints the undo once; the
    // editor's deferred update is left to store.
    application::ApplicationUndoManager::getInstance()->undo();
    // Only the queued notices are delivered and handleUpdateNowIfNeeded is not run, yet the box
    // already shows 0.
    flushMessages();
    EXPECT_EQ((int) editor->getCentBox(4).getValue(), 0);
    EXPECT_EQ(editor->getCentBox(4).getTextBox()->getText(), juce::String("0"));
}
