// The tuning editor's number box: typed entries, one step per wheel notch or arrow key, vertical
// drags and the switch that makes it ignore the mouse and the keys.

#include "app/TuningState.h"
#include "tuning/TuningEditorSlider.h"

#include <gtest/gtest.h>

namespace
{
// Counts drag starts and ends and keeps every changed value as an int. The tests check that a
// typed entry, a wheel notch or a key press counts as exactly one edit: one start, one end and one
// value, or nothing at all when the value stays the same.
struct Recorder : juce::Slider::Listener
{
    void sliderValueChanged(juce::Slider* s) override { values.push_back((int) s->getValue()); }
    void sliderDragStarted(juce::Slider*) override { ++starts; }
    void sliderDragEnded(juce::Slider*) override { ++ends; }
    std::vector<int> values;
    int starts = 0;
    int ends = 0;
};

enum class BoxKind
{
    scaleNote,
    octaveNote,
    cent
};

// A box set up as the editor sets up its note and cent boxes.
struct NumberBox
{
    explicit NumberBox(BoxKind kind)
    {
        // Octave note boxes set the shared slot to 0 and the other two kinds set it to 6. The
        // destructor always puts back 6, so a later box starts from that value.
        currentTuningSlot = kind == BoxKind::octaveNote ? 0 : 6;
        if (kind == BoxKind::cent)
        {
            // Cents run from -50 to 49 in whole steps. The note boxes below use 0..127, or -12..23
            // in octave mode.
            slider.setRange(-50, 49, 1);
            slider.setSliderStyle(juce::Slider::LinearVertical);
        }
        else
        {
            slider.octaveMode = kind == BoxKind::octaveNote;
            slider.setRange(slider.octaveMode ? -12 : 0, slider.octaveMode ? 23 : 127, 1);
            slider.setSliderStyle(juce::Slider::LinearBarVertical);
        }
        slider.setTextBoxStyle(juce::Slider::TextBoxAbove, false, 80, 20);
        // With snapping off, a press does not jump the value to the pointer, so a drag moves the
        // value from where it was.
        slider.setSliderSnapsToMousePosition(false);
        slider.setSize(38, 18);
        slider.addListener(&recorder);
    }
    ~NumberBox() { currentTuningSlot = 6; }

    // Sends the change synchronously, so the box has parsed and applied the text before this
    // returns, as if the entry had been typed and committed.
    void type(const juce::String& text) { slider.getTextBox()->setText(text, juce::sendNotificationSync); }

    // The mouse-down position is fixed at (10, 9), and drag() presses at y 9, so each y given here
    // is measured from the press.
    juce::MouseEvent event(float y, int clicks = 1, bool dragged = false)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, y }, {}, 1.0f, 0, 0, 0, 0,
                                &slider, &slider, now, { 10.0f, 9.0f }, now, clicks, dragged);
    }

    void wheel(float deltaY)
    {
        ++wheelEvents;
        // Each call gets a later time (1001, 1002, ...), so consecutive notches stay separate
        // events and are not taken as one repeated event.
        const auto when = juce::Time(1000 + wheelEvents);
        juce::MouseEvent e(juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, 9.0f }, {}, 1.0f, 0, 0, 0, 0,
                           &slider, &slider, when, { 10.0f, 9.0f }, when, 0, false);
        slider.mouseWheelMove(e, { 0.0f, deltaY, false, false, false });
    }

    // Presses at y 9, drags through each y in turn and releases at the last one. ys must not be
    // empty, because its last element is read.
    void drag(std::initializer_list<float> ys)
    {
        slider.mouseDown(event(9.0f));
        for (float y : ys)
            slider.mouseDrag(event(y, 1, true));
        slider.mouseUp(event(*(ys.end() - 1), 1, true));
    }

    TuningEditor::Slider slider;
    Recorder recorder;
    int wheelEvents = 0;
};
} // namespace

// Rejected text leaves the value unchanged and shows the old value again, as with "4C", "" and
// "+5". Accepted entries beyond the range are clamped, as with "B9" giving 127 and "99" giving 49.
TEST(TuningEditorSlider, TypedEntriesSetCheckedValuesAsOneEdit)
{
    struct Case
    {
        BoxKind kind;
        int start;
        const char* typed;
        int value; // afterwards
        const char* shown;
    } cases[] = {
        { BoxKind::scaleNote, 10, "C4", 60, "C 4" },   { BoxKind::scaleNote, 10, "c#4", 61, "C#4" },
        { BoxKind::scaleNote, 10, "B9", 127, "G 9" },  { BoxKind::scaleNote, 10, "C-1", 0, "C -1" },
        { BoxKind::scaleNote, 10, "C#-1", 10, "A#-1" }, { BoxKind::scaleNote, 10, "4C", 10, "A#-1" },
        { BoxKind::scaleNote, 10, "", 10, "A#-1" },     { BoxKind::octaveNote, 0, "-C", -12, "-C " },
        { BoxKind::octaveNote, 0, "+B", 23, "+B " },   { BoxKind::octaveNote, 5, "C#", 5, " F " },
        { BoxKind::octaveNote, 5, "+CD", 12, "+C " },  { BoxKind::cent, 0, "-50", -50, "-50" },
        { BoxKind::cent, 0, "99", 49, "49" },          { BoxKind::cent, 3, "+5", 3, "3" },
        { BoxKind::cent, 3, "-100", 3, "3" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        NumberBox box(c.kind);
        // The start value is set without notification, so only the typed entry reaches the
        // recorder.
        box.slider.setValue(c.start, juce::dontSendNotification);
        box.type(c.typed);

        EXPECT_EQ((int) box.slider.getValue(), c.value);
        EXPECT_EQ(box.slider.getTextBox()->getText(), juce::String(c.shown));
        // For example, "C4" from 10 changes the value to 60, giving one start, one end and one
        // value. "4C" leaves it at 10 and gives none.
        const int edits = c.value != c.start ? 1 : 0;
        EXPECT_EQ(box.recorder.starts, edits);
        EXPECT_EQ(box.recorder.ends, edits);
        EXPECT_EQ(box.recorder.values.size(), (size_t) edits);
    }
}

// The size of the delta does not matter: 0.2 and 3.0 both move one step. At either end of the
// range the value stays put and no edit is reported.
TEST(TuningEditorSlider, OneWheelNotchOrArrowKeyIsOneStep)
{
    // Code 0 stands for the wheel in the key field, so no case may use key code 0.
    constexpr int wheel = 0;
    struct Case
    {
        BoxKind kind;
        int start;
        int key; // the wheel when 0
        float deltaY;
        int value;
    } cases[] = {
        { BoxKind::cent, 10, wheel, 50.0f / 256.0f, 11 },  // one X11 notch
        { BoxKind::cent, 10, wheel, -50.0f / 256.0f, 9 },
        { BoxKind::cent, 10, wheel, 3.0f, 11 },            // a large delta is still one step
        { BoxKind::cent, 49, wheel, 1.0f, 49 },            // at the top nothing moves
        { BoxKind::scaleNote, 60, wheel, 0.2f, 61 },
        { BoxKind::octaveNote, -12, wheel, -0.2f, -12 },
        { BoxKind::cent, 10, juce::KeyPress::upKey, 0.0f, 11 },
        { BoxKind::cent, 10, juce::KeyPress::downKey, 0.0f, 9 },
        { BoxKind::cent, -50, juce::KeyPress::downKey, 0.0f, -50 },
        { BoxKind::scaleNote, 127, juce::KeyPress::upKey, 0.0f, 127 },
        { BoxKind::octaveNote, 0, juce::KeyPress::downKey, 0.0f, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.key << " " << c.deltaY);
        NumberBox box(c.kind);
        box.slider.setValue(c.start, juce::dontSendNotification);
        if (c.key == wheel)
            box.wheel(c.deltaY);
        else
            EXPECT_TRUE(box.slider.keyPressed(juce::KeyPress(c.key)));
        EXPECT_EQ((int) box.slider.getValue(), c.value);
        EXPECT_EQ(box.recorder.starts, c.value != c.start ? 1 : 0);
        EXPECT_EQ(box.recorder.ends, box.recorder.starts);
    }

    // Three notches, three steps; Left, Right and keys with modifiers are not the box's.
    NumberBox box(BoxKind::cent);
    // The box starts at 0 with no setValue call, so three X11-sized notches should end at 3.
    for (int i = 0; i < 3; ++i)
        box.wheel(50.0f / 256.0f);
    EXPECT_EQ((int) box.slider.getValue(), 3);
    for (const auto& key : { juce::KeyPress(juce::KeyPress::leftKey), juce::KeyPress(juce::KeyPress::rightKey),
                             juce::KeyPress(juce::KeyPress::upKey, juce::ModifierKeys::ctrlModifier, 0),
                             juce::KeyPress('z', juce::ModifierKeys::ctrlModifier, 0) })
        EXPECT_FALSE(box.slider.keyPressed(key)) << key.getTextDescription();
    EXPECT_EQ((int) box.slider.getValue(), 3);
}

TEST(TuningEditorSlider, DragsFollowTheMouseVerticallyAndEndOnce)
{
    NumberBox note(BoxKind::scaleNote);
    // The drag ends at y -241, 250 pixels above the press. A scale box starting at 0 reaches 127
    // there.
    note.drag({ 0.0f, -120.0f, 9.0f - 250.0f });
    EXPECT_EQ((int) note.slider.getValue(), 127); // 250 pixels up is the whole range
    EXPECT_EQ(note.recorder.starts, 1);
    EXPECT_EQ(note.recorder.ends, 1);

    NumberBox cent(BoxKind::cent);
    cent.slider.setValue(0, juce::dontSendNotification);
    // Moving 50 pixels down gives -20 first. Returning to the press point brings the value back to
    // 0, still within one edit with one end.
    cent.drag({ 9.0f + 50.0f, 9.0f }); // down by a fifth of the extent, then back
    EXPECT_EQ((int) cent.slider.getValue(), 0);
    // front() needs at least one recorded value, which the downward move provides.
    EXPECT_EQ(cent.recorder.values.front(), -20);
    EXPECT_EQ(cent.recorder.ends, 1);
}

TEST(TuningEditorSlider, WithInputOffPressesDragsTheWheelAndKeysChangeNothing)
{
    NumberBox box(BoxKind::cent);
    // The box takes keyboard focus while input is on. The last checks confirm that switching input
    // off removes both the focus and text editing.
    EXPECT_TRUE(box.slider.getWantsKeyboardFocus());
    box.slider.setInputEnabled(false);
    box.drag({ -200.0f });
    box.wheel(1.0f);
    EXPECT_FALSE(box.slider.keyPressed(juce::KeyPress(juce::KeyPress::upKey)));
    EXPECT_EQ((int) box.slider.getValue(), 0);
    EXPECT_TRUE(box.recorder.values.empty());
    EXPECT_EQ(box.recorder.starts, 0);
    EXPECT_FALSE(box.slider.getWantsKeyboardFocus()) << "no Tab stop";
    EXPECT_FALSE(box.slider.isTextBoxEditable());
}
