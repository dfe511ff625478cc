// The tuning editor's number box: typed entries, one step per wheel notch, vertical drags and
// the switch that makes it ignore the mouse.

#include "app/TuningState.h"
#include "tuning/TuningEditorSlider.h"

#include <gtest/gtest.h>

namespace
{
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
        currentTuningSlot = kind == BoxKind::octaveNote ? 0 : 6;
        if (kind == BoxKind::cent)
        {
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
        slider.setSliderSnapsToMousePosition(false);
        slider.setSize(38, 18);
        slider.addListener(&recorder);
    }
    ~NumberBox() { currentTuningSlot = 6; }

    void type(const juce::String& text) { slider.getTextBox()->setText(text, juce::sendNotificationSync); }

    juce::MouseEvent event(float y, int clicks = 1, bool dragged = false)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, y }, {}, 1.0f, 0, 0, 0, 0,
                                &slider, &slider, now, { 10.0f, 9.0f }, now, clicks, dragged);
    }

    void wheel(float deltaY)
    {
        ++wheelEvents;
        const auto when = juce::Time(1000 + wheelEvents);
        juce::MouseEvent e(juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, 9.0f }, {}, 1.0f, 0, 0, 0, 0,
                           &slider, &slider, when, { 10.0f, 9.0f }, when, 0, false);
        slider.mouseWheelMove(e, { 0.0f, deltaY, false, false, false });
    }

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
        box.slider.setValue(c.start, juce::dontSendNotification);
        box.type(c.typed);

        EXPECT_EQ((int) box.slider.getValue(), c.value);
        EXPECT_EQ(box.slider.getTextBox()->getText(), juce::String(c.shown));
        const int edits = c.value != c.start ? 1 : 0;
        EXPECT_EQ(box.recorder.starts, edits);
        EXPECT_EQ(box.recorder.ends, edits);
        EXPECT_EQ(box.recorder.values.size(), (size_t) edits);
    }
}

TEST(TuningEditorSlider, OneWheelNotchIsOneStep)
{
    struct Case
    {
        BoxKind kind;
        int start;
        float deltaY;
        int value;
    } cases[] = {
        { BoxKind::cent, 10, 50.0f / 256.0f, 11 },  // one X11 notch
        { BoxKind::cent, 10, -50.0f / 256.0f, 9 },
        { BoxKind::cent, 10, 3.0f, 11 },            // a large delta is still one step
        { BoxKind::cent, 49, 1.0f, 49 },            // at the top nothing moves
        { BoxKind::scaleNote, 60, 0.2f, 61 },
        { BoxKind::octaveNote, -12, -0.2f, -12 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.deltaY);
        NumberBox box(c.kind);
        box.slider.setValue(c.start, juce::dontSendNotification);
        box.wheel(c.deltaY);
        EXPECT_EQ((int) box.slider.getValue(), c.value);
        EXPECT_EQ(box.recorder.starts, c.value != c.start ? 1 : 0);
        EXPECT_EQ(box.recorder.ends, box.recorder.starts);
    }

    // Three notches, three steps.
    NumberBox box(BoxKind::cent);
    for (int i = 0; i < 3; ++i)
        box.wheel(50.0f / 256.0f);
    EXPECT_EQ((int) box.slider.getValue(), 3);
}

TEST(TuningEditorSlider, DragsFollowTheMouseVerticallyAndEndOnce)
{
    NumberBox note(BoxKind::scaleNote);
    note.drag({ 0.0f, -120.0f, 9.0f - 250.0f });
    EXPECT_EQ((int) note.slider.getValue(), 127); // 250 pixels up is the whole range
    EXPECT_EQ(note.recorder.starts, 1);
    EXPECT_EQ(note.recorder.ends, 1);

    NumberBox cent(BoxKind::cent);
    cent.slider.setValue(0, juce::dontSendNotification);
    cent.drag({ 9.0f + 50.0f, 9.0f }); // down by a fifth of the extent, then back
    EXPECT_EQ((int) cent.slider.getValue(), 0);
    EXPECT_EQ(cent.recorder.values.front(), -20);
    EXPECT_EQ(cent.recorder.ends, 1);
}

TEST(TuningEditorSlider, WithMouseInputOffPressesDragsAndTheWheelChangeNothing)
{
    NumberBox box(BoxKind::cent);
    box.slider.mouseInputEnabled = false;
    box.drag({ -200.0f });
    box.wheel(1.0f);
    EXPECT_EQ((int) box.slider.getValue(), 0);
    EXPECT_TRUE(box.recorder.values.empty());
    EXPECT_EQ(box.recorder.starts, 0);
}
