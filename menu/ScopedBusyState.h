#pragma once

#include <juce_core/juce_core.h>

namespace x52718_menu
{
// Marks the communication manager busy for one modal exchange with the instrument (live values
// are dropped meanwhile) and puts back the state it found. Both changes are announced to the
// command manager, so menus and buttons bound to commands show the new state at once.
class ScopedBusyState
{
public:
    ScopedBusyState();
    ~ScopedBusyState();

private:
    bool wasBusy;
    JUCE_DECLARE_NON_COPYABLE(ScopedBusyState)
};
} // namespace x52718_menu
