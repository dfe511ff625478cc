#pragma once

#include <juce_core/juce_core.h>

namespace x52718_data
{
class TuneOctInformation
{
public:
    TuneOctInformation() = default;
    TuneOctInformation(const TuneOctInformation&) = default;
    TuneOctInformation& operator=(const TuneOctInformation&) = default;
    virtual ~TuneOctInformation() = default;

    juce::String programmer;
    juce::String comment;
};
} // namespace x52718_data
