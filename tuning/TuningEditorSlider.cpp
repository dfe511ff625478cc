#include "tuning/TuningEditorSlider.h"

#include "app/TuningState.h"
#include "tuning/TuningValueText.h"
#include "ui/window/FontLibrary.h"

namespace TuningEditor
{
Slider::Slider()
{
    // The boxes are small; whatever the modifiers, a drag moves the value by its distance only.
    setVelocityModeParameters(1.0, 1, 0.0, false);
    setWantsKeyboardFocus(true);
    setHasFocusOutline(true);
    setRepaintsOnMouseActivity(true);
}

void Slider::setInputEnabled(bool shouldTakeInput)
{
    if (inputEnabled == shouldTakeInput)
        return;
    inputEnabled = shouldTakeInput;
    setTextBoxIsEditable(shouldTakeInput);
    setWantsKeyboardFocus(shouldTakeInput);
    if (! shouldTakeInput && hasKeyboardFocus(true))
        if (auto* parent = getParentComponent())
            parent->grabKeyboardFocus();
}

double Slider::getNoteValueFromText(const juce::String& text)
{
    return TuningValueText::noteValue(text, octaveMode);
}

juce::String Slider::getNoteTextFromValue(double value)
{
    return TuningValueText::noteText(static_cast<int>(value), octaveMode);
}

double Slider::getValueFromText(const juce::String& text)
{
    using Kind = TuningValueText::EntryKind;
    const auto kind = ! isNoteBox() ? Kind::cent : (isOctaveSlot(currentTuningSlot) ? Kind::octaveNote : Kind::scaleNote);

    // A rejected or empty text keeps the current value; the caller then shows it again.
    if (text.trimStart().isEmpty() || ! TuningValueText::isAcceptedEntry(text, kind))
        return getValue();

    return isNoteBox() ? getNoteValueFromText(text) : juce::Slider::getValueFromText(text);
}

juce::String Slider::getTextFromValue(double value)
{
    return isNoteBox() ? getNoteTextFromValue(value) : juce::Slider::getTextFromValue(value);
}

void Slider::mouseDown(const juce::MouseEvent& e)
{
    pressAccepted = inputEnabled;
    if (pressAccepted)
        juce::Slider::mouseDown(e);
}

void Slider::mouseDrag(const juce::MouseEvent& e)
{
    if (pressAccepted && inputEnabled)
        juce::Slider::mouseDrag(e);
}

void Slider::mouseUp(const juce::MouseEvent& e)
{
    if (pressAccepted)
        juce::Slider::mouseUp(e);
    pressAccepted = false;
}

void Slider::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! inputEnabled || ! isEnabled() || ! isScrollWheelEnabled())
    {
        juce::Component::mouseWheelMove(e, wheel);
        return;
    }

    // The text box hands its wheel events on as well; one event is one step.
    if (e.eventTime == lastWheelTime || e.mods.isAnyMouseButtonDown())
        return;
    lastWheelTime = e.eventTime;

    const float amount = (std::abs(wheel.deltaX) > std::abs(wheel.deltaY) ? -wheel.deltaX : wheel.deltaY)
                         * (wheel.isReversed ? -1.0f : 1.0f);
    if (amount != 0.0f)
        stepValue(amount > 0.0f ? 1 : -1);
}

void Slider::stepValue(int direction)
{
    const double step = getInterval() > 0.0 ? getInterval() : 1.0;
    const double newValue = juce::jlimit(getMinimum(), getMaximum(), getValue() + step * direction);
    if (newValue == getValue())
        return;

    if (auto* box = getTextBox())
        box->hideEditor(false);

    ScopedDragNotification drag(*this);
    setValue(newValue, juce::sendNotificationSync);
}

bool Slider::keyPressed(const juce::KeyPress& key)
{
    if (! inputEnabled || ! isEnabled())
        return false;
    if (key == juce::KeyPress(juce::KeyPress::upKey) || key == juce::KeyPress(juce::KeyPress::downKey))
    {
        stepValue(key.getKeyCode() == juce::KeyPress::upKey ? 1 : -1);
        return true;
    }
    if (key == juce::KeyPress(juce::KeyPress::returnKey) && isTextBoxEditable())
    {
        showTextBox();
        return true;
    }
    return false;
}

void Slider::modifierKeysChanged(const juce::ModifierKeys& modifiers)
{
    juce::Slider::modifierKeysChanged(modifiers);
    juce::Component::modifierKeysChanged(modifiers);
}

void Slider::enablementChanged()
{
    juce::Slider::enablementChanged();
    keepTextBoxOutOfFocus();
}

void Slider::setTextBoxIsEditable(bool shouldBeEditable)
{
    juce::Slider::setTextBoxIsEditable(shouldBeEditable);
    keepTextBoxOutOfFocus();
}

// The framework's label asks for the focus whenever it is editable, and then hands the focus back
// to itself when its editor closes.
void Slider::keepTextBoxOutOfFocus()
{
    if (auto* box = getTextBox())
        box->setWantsKeyboardFocus(false);
}

void Slider::lookAndFeelChanged()
{
    juce::Slider::lookAndFeelChanged();

    auto* box = getTextBox();
    if (box == nullptr)
        return;

    box->setJustificationType(juce::Justification::centredRight);
    box->setFont(ui::FontLibrary::getInstance()->getFont("TuningSliderCent"));

    const bool transparent = drawsOnlyItsTextBox();
    const auto background = findColour(textBoxBackgroundColourId);
    box->setColour(juce::Label::textColourId, findColour(textBoxTextColourId));
    box->setColour(juce::Label::outlineColourId, findColour(textBoxOutlineColourId));
    box->setColour(juce::Label::backgroundColourId, transparent ? juce::Colours::transparentBlack : background);
    box->setColour(juce::TextEditor::textColourId, findColour(textBoxTextColourId));
    box->setColour(juce::TextEditor::outlineColourId, findColour(textBoxOutlineColourId));
    box->setColour(juce::TextEditor::highlightColourId, findColour(textBoxHighlightColourId));
    box->setColour(juce::TextEditor::backgroundColourId, transparent ? background.withAlpha(0.7f) : background);

    // A fresh box opens its editor on a double click only, so a click can start a drag; an
    // unfinished edit is dropped when the box loses the focus.
    if (isTextBoxEditable())
        box->setEditable(false, true, true);
    keepTextBoxOutOfFocus();

    // A closing text editor gives the focus away to nobody; the box takes it back, so that its
    // keys and the page's work right after an entry ended with Return or Escape. The editor is deleted
    // after this notice, hence the message. An editor closed because another application took
    // the focus leaves it there.
    box->onEditorHide = [self = juce::Component::SafePointer<Slider>(this)]
    {
        juce::MessageManager::callAsync([self]
        {
            if (self == nullptr || ! self->isShowing() || juce::Component::getCurrentlyFocusedComponent() != nullptr)
                return;
            if (auto* peer = self->getPeer(); peer != nullptr && peer->isFocused())
                self->grabKeyboardFocus();
        });
    };

    // The framework hands the mouse on from the box for the bar styles only.
    if (getSliderStyle() == LinearVertical)
    {
        box->addMouseListener(this, false);
        box->setMouseCursor(juce::MouseCursor::ParentCursor);
    }

    resized();
}

void Slider::paint(juce::Graphics& g)
{
    if (! drawsOnlyItsTextBox())
    {
        juce::Slider::paint(g);
        return;
    }

    if (getTextBox() == nullptr)
    {
        g.setColour(findColour(textBoxOutlineColourId));
        g.drawRect(getLocalBounds());
    }
}

void Slider::resized()
{
    juce::Slider::resized();

    if (drawsOnlyItsTextBox())
        if (auto* box = getTextBox())
            box->setBounds(getLocalBounds());
}

juce::Label* Slider::getTextBox() const
{
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*>(child))
            return label;
    return nullptr;
}

bool Slider::drawsOnlyItsTextBox() const noexcept
{
    const auto style = getSliderStyle();
    return style == LinearVertical || style == LinearBar || style == LinearBarVertical;
}
} // namespace TuningEditor
