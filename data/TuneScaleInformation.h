#pragma once

#include <juce_core/juce_core.h>

namespace x52718_data
{
class TuneScaleInformation
{
public:
    TuneScaleInformation() = default;
    TuneScaleInformation(const TuneScaleInformation&) = default;
    TuneScaleInformation& operator=(const TuneScaleInformation&) = default;
    virtual ~TuneScaleInformation() = default;

    juce::String programmer;
    juce::String comment;
};
} // namespace x52718_data
