#pragma once

namespace ui
{
// Told when the program selection was set; observers read the selection.
// Called on the message thread.
class SelectedProgramStatusObserver
{
public:
    virtual ~SelectedProgramStatusObserver() = default;
    virtual void selectedProgramStatusChanged() = 0;
};
} // namespace ui
