/*
 * Observer interface of CurrentTuneOctData, told when the tuning octave changes.
 */
#pragma once

namespace x52718_data
{
class CurrentTuneOctDataObserver
{
public:
    virtual ~CurrentTuneOctDataObserver() = default;
    virtual void currentTuneOctDataChanged() = 0;
};
} // namespace x52718_data
