/*
 * Observer interface of CurrentProgramData, told when the current program changes.
 */
#pragma once

namespace x52718_data
{
class CurrentProgramDataObserver
{
public:
    virtual ~CurrentProgramDataObserver() = default;
    virtual void currentProgramDataChanged() = 0;
};
} // namespace x52718_data
