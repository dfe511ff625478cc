/*
 * Interface for objects notified when the right pane's page model announces a change.
 */
#pragma once

namespace x52718_ui
{
class RightPanePageModelObserver
{
public:
    virtual ~RightPanePageModelObserver() = default;
    virtual void rightPanePageModelChanged() = 0;
};
} // namespace x52718_ui
