#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace TuningEditor
{
// The number box of the tuning editor: a framework slider shown only as its text box, dragged
// vertically, stepped by the wheel one interval per notch, typed into through a checked entry.
// Note boxes (LinearBarVertical) show note names, cent boxes (LinearVertical) plain numbers.
//
// Typed texts that break the entry rules leave the value as it is and show it again; an accepted
// text that changes the value is wrapped in drag start and drag end, as a drag or a wheel step is.
//
// Keys never change the value: a change that no drag end follows would be neither recorded nor
// undoable. Neither the box nor its text box takes the keyboard focus (only the editor of a typed
// entry does, while it is open), so the keys go on to the page and the window.
class Slider : public juce::Slider
{
public:
    Slider();

    // Note boxes: notes relative to an octave (-12 to 23) instead of absolute notes (0 to 127).
    bool octaveMode = false;
    // Off: presses, drags and the wheel are ignored (the wheel goes on to the parent).
    bool mouseInputEnabled = true;

    virtual double getNoteValueFromText(const juce::String& text);
    virtual juce::String getNoteTextFromValue(double value);

    double getValueFromText(const juce::String& text) override;
    juce::String getTextFromValue(double value) override;

    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed(const juce::KeyPress&) override;
    void enablementChanged() override;
    void lookAndFeelChanged() override;
    void paint(juce::Graphics&) override;
    void resized() override;

    // As the framework's, and the text box still leaves the keyboard focus alone.
    void setTextBoxIsEditable(bool shouldBeEditable);

    bool isNoteBox() const noexcept { return getSliderStyle() == LinearBarVertical; }

    // The text box child, null when the slider has none.
    juce::Label* getTextBox() const;

private:
    bool drawsOnlyItsTextBox() const noexcept;
    void keepTextBoxOutOfFocus();

    bool pressAccepted = false;
    juce::Time lastWheelTime;
};
} // namespace TuningEditor
