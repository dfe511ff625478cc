#pragma once

#include <juce_core/juce_core.h>

namespace x52718_data
{
// The information texts of a user tuning, scale or octave.
class TuningInformation
{
public:
    TuningInformation() = default;
    TuningInformation(const TuningInformation&) = default;
    TuningInformation& operator=(const TuningInformation&) = default;
    virtual ~TuningInformation() = default;

    juce::String programmer;
    juce::String comment;
};
} // namespace x52718_data
