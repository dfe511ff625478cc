#pragma once

#include "tuning/TuningEditComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace bench
{
// One wheel notch on a box of the tuning editor, up or down, as the mouse wheel gives it. Each
// notch carries a later time than the last, so that none is taken for a repeat.
inline void wheelNotch(TuningEditor::Slider& box, bool up)
{
    static int events = 0;
    const auto when = juce::Time(1000 + ++events);
    juce::MouseEvent e(juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, 9.0f }, {}, 1.0f, 0, 0, 0, 0, &box,
                       &box, when, { 10.0f, 9.0f }, when, 0, false);
    box.mouseWheelMove(e, { 0.0f, up ? 0.2f : -0.2f, false, false, false });
}
} // namespace bench
