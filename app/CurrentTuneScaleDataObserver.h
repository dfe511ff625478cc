/*
 * Observer interface of CurrentTuneScaleData, told when the tuning scale changes.
 */
#pragma once

namespace x52718_data
{
class CurrentTuneScaleDataObserver
{
public:
    virtual ~CurrentTuneScaleDataObserver() = default;
    virtual void currentTuneScaleDataChanged() = 0;
};
} // namespace x52718_data
