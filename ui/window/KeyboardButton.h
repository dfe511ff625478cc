#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace ui
{
// A button as the desktop's keyboard has it: a Tab stop drawn with the focus ring while it has
// the focus, pressed by Space as by Return. A click leaves the keyboard focus where it was, so
// the ring shows only where the keys took it.
template <typename ButtonType>
class KeyboardButton : public ButtonType
{
public:
    template <typename... Arguments>
    explicit KeyboardButton(Arguments&&... arguments) : ButtonType(std::forward<Arguments>(arguments)...)
    {
        this->setWantsKeyboardFocus(true);
        this->setMouseClickGrabsKeyboardFocus(false);
        this->setHasFocusOutline(true);
    }

    bool keyPressed(const juce::KeyPress& key) override
    {
        if (key == juce::KeyPress(juce::KeyPress::spaceKey) && this->isEnabled())
        {
            this->triggerClick();
            return true;
        }
        return ButtonType::keyPressed(key);
    }
};
} // namespace ui
