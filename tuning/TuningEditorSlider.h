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
// The box is a Tab stop and takes the focus on a click (its text box never does; the editor of a
// typed entry does while it is open). With the focus, Up and Down step the value one interval,
// each step wrapped in drag start and drag end as a wheel step is, so that it is one undoable
// edit; Return opens the typed entry as a double click does. Every other key goes on to the page
// and the window.
class Slider : public juce::Slider
{
public:
    Slider();

    // Note boxes: notes relative to an octave (-12 to 23) instead of absolute notes (0 to 127).
    bool octaveMode = false;
    // Off: presses, drags, the wheel and the keys are ignored (the wheel goes on to the parent),
    // the text box cannot be edited and the box is no Tab stop; a box that has the focus hands it
    // to its parent.
    void setInputEnabled(bool shouldTakeInput);
    bool isInputEnabled() const noexcept { return inputEnabled; }

    virtual double getNoteValueFromText(const juce::String& text);
    virtual juce::String getNoteTextFromValue(double value);

    double getValueFromText(const juce::String& text) override;
    juce::String getTextFromValue(double value) override;

    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed(const juce::KeyPress&) override;
    // The framework's slider keeps modifier changes to itself; they go on to the window, which
    // watches Alt for its menu bar.
    void modifierKeysChanged(const juce::ModifierKeys&) override;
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
    // One interval up (+1) or down (-1), within the range, as one edit.
    void stepValue(int direction);

    bool inputEnabled = true;
    bool pressAccepted = false;
    juce::Time lastWheelTime;
};
} // namespace TuningEditor
