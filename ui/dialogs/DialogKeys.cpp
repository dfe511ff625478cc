/*
 * Gives dialogs desktop-style keyboard behaviour and a visible focus marker. The default button is
 * found by walking the dialog's descendants depth-first and matching the caption of each showing,
 * enabled text button against OK or Yes. handleDialogKey uses that search for Return, and
 * focusDefaultControl uses it for the first focus. FocusRing is a hidden child of the window that
 * listens to desktop-wide focus changes. It also listens to the focused control's moves and
 * visibility, so it can redraw itself around that control.
 */
#include "ui/dialogs/DialogKeys.h"

#include "data/CQVWResource.h"

namespace ui
{
namespace
{
// The caption is trimmed and compared without case against the localised OK and Yes and the
// English words. An empty caption never matches, and an empty resource string is skipped; for
// example " ok " matches "OK".
bool isDefaultCaption(const juce::String& caption)
{
    const auto text = caption.trim();
    if (text.isEmpty())
        return false;
    for (const auto& other : { CQVWResource::getString("CommonOK"), CQVWResource::getString("CommonYes"),
                               juce::String("OK"), juce::String("Yes") })
        if (other.isNotEmpty() && text.equalsIgnoreCase(other.trim()))
            return true;
    return false;
}

bool isUsable(const juce::Component& component)
{
    return component.isShowing() && component.isEnabled();
}

// Only a strict descendant counts, so focus held by the dialog window itself is reported as none.
juce::Component* focusedInside(juce::Component& dialog)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    return focused != nullptr && dialog.isParentOf(focused) ? focused : nullptr;
}

// The walk is pre-order: a child is visited before its own children, and siblings are visited in
// getChildren order.
template <typename Function>
void forEachDescendant(juce::Component& parent, Function&& function)
{
    for (auto* child : parent.getChildren())
    {
        function(*child);
        forEachDescendant(*child, function);
    }
}
} // namespace

juce::Button* findDefaultButton(juce::Component& dialog)
{
    juce::Button* found = nullptr;
    // The walk cannot stop early, so the first match in pre-order is kept and later visits do
    // nothing.
    forEachDescendant(dialog, [&found](juce::Component& child) {
        if (found == nullptr)
            if (auto* button = dynamic_cast<juce::TextButton*>(&child))
                if (isUsable(*button) && isDefaultCaption(button->getButtonText()))
                    found = button;
    });
    return found;
}

bool handleDialogKey(juce::Component& dialog, const juce::KeyPress& key)
{
    // Command and Alt combinations are left to the window's other key handling, for example menu
    // shortcuts.
    if (key.getModifiers().isCommandDown() || key.getModifiers().isAltDown())
        return false;
    auto* focused = focusedInside(dialog);
    auto* focusedButton = dynamic_cast<juce::Button*>(focused);

    // Space presses only the focused button. Return falls back to the default button, so with the
    // focus in a text field Return still presses OK.
    if (key.isKeyCode(juce::KeyPress::returnKey) || key.isKeyCode(juce::KeyPress::spaceKey))
    {
        auto* button = focusedButton;
        if (button == nullptr && key.isKeyCode(juce::KeyPress::returnKey))
            button = findDefaultButton(dialog);
        // Returning false lets the caller pass the key on when there is nothing usable to press.
        if (button == nullptr || ! isUsable(*button))
            return false;
        button->triggerClick();
        return true;
    }

    // Once a control inside has the focus, Tab returns false so the framework's traversal moves
    // the focus on.
    if (key.isKeyCode(juce::KeyPress::tabKey) && focused == nullptr)
    {
        if (auto traverser = dialog.createFocusTraverser())
            if (auto* first = traverser->getDefaultComponent(&dialog))
            {
                first->grabKeyboardFocus();
                return true;
            }
    }
    return false;
}

void focusDefaultControl(juce::Component& dialog, bool orFirstControl)
{
    // The function never takes focus away from a control that already has it, so a user's choice
    // survives the window regaining focus.
    if (! dialog.isShowing() || focusedInside(dialog) != nullptr)
        return;
    if (auto* button = findDefaultButton(dialog))
    {
        button->grabKeyboardFocus();
        return;
    }
    if (! orFirstControl)
        return;
    if (auto traverser = dialog.createFocusTraverser())
        if (auto* first = traverser->getDefaultComponent(&dialog))
            first->grabKeyboardFocus();
}

// Only the editors present at the time of the call are changed; a text field added later keeps
// consuming Escape and Return.
void letTextFieldsPassDialogKeys(juce::Component& dialog)
{
    forEachDescendant(dialog, [](juce::Component& child) {
        if (auto* editor = dynamic_cast<juce::TextEditor*>(&child))
            editor->setEscapeAndReturnKeysConsumed(false);
    });
}

// The ring ignores the mouse and never takes the focus, so it cannot disturb clicks or Tab order.
// It follows the current focus at once, in case a control already had it when the ring was made.
FocusRing::FocusRing(juce::Component& windowToWatch) : window(windowToWatch)
{
    setInterceptsMouseClicks(false, false);
    setWantsKeyboardFocus(false);
    setVisible(false);
    window.addChildComponent(this);
    juce::Desktop::getInstance().addFocusChangeListener(this);
    follow(juce::Component::getCurrentlyFocusedComponent());
}

// The SafePointer is null if the target was deleted, so only a live target is unregistered.
FocusRing::~FocusRing()
{
    juce::Desktop::getInstance().removeFocusChangeListener(this);
    if (auto* old = target.getComponent())
        old->removeComponentListener(this);
}

void FocusRing::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(0xff3584e4));
    // Shrinking by one pixel keeps the two-pixel stroke inside the ring's own bounds.
    g.drawRoundedRectangle(getLocalBounds().toFloat().reduced(1.0f), 3.0f, 2.0f);
}

void FocusRing::globalFocusChanged(juce::Component* focused)
{
    follow(focused);
}

void FocusRing::componentMovedOrResized(juce::Component&, bool, bool)
{
    place();
}

void FocusRing::componentVisibilityChanged(juce::Component&)
{
    place();
}

// The window itself, or a control in another window, counts as no target and hides the ring. The
// same target is only re-placed. A new target swaps the component listener, so only one control is
// watched at a time.
void FocusRing::follow(juce::Component* focused)
{
    if (focused == &window || (focused != nullptr && ! window.isParentOf(focused)))
        focused = nullptr;
    if (focused == target.getComponent())
    {
        place();
        return;
    }
    if (auto* old = target.getComponent())
        old->removeComponentListener(this);
    target = focused;
    if (focused != nullptr)
        focused->addComponentListener(this);
    place();
}

void FocusRing::place()
{
    auto* focused = target.getComponent();
    if (focused == nullptr || ! focused->isShowing())
    {
        setVisible(false);
        return;
    }
    // The target's area is converted into the window's coordinates and grown by 3 on each side. A
    // button at (352,104) sized 88×24 gives a ring at (349,101) sized 94×30. toFront(false) keeps
    // the ring above later siblings without taking the focus.
    setBounds(window.getLocalArea(focused, focused->getLocalBounds()).expanded(3));
    setVisible(true);
    toFront(false);
}
} // namespace ui
