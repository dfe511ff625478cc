#pragma once

namespace ui
{
// Told when the selected main-window tab was set.
// Called on the message thread.
class SelectedTabStatusObserver
{
public:
    virtual ~SelectedTabStatusObserver() = default;
    virtual void selectedTabStatusChanged() = 0;
};
} // namespace ui
