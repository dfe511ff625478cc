#pragma once

#include <juce_core/juce_core.h>

namespace x52718_data
{
// The descriptive header of a preset library. Version 0 and 200 programs until a reader or
// the export dialog says otherwise.
class PresetInformation
{
public:
    PresetInformation() = default;
    PresetInformation(const PresetInformation&) = default;
    PresetInformation& operator=(const PresetInformation&) = default;
    virtual ~PresetInformation() = default;

    juce::String DataID;
    juce::String Name;
    juce::String Author;
    juce::String Copyright;
    juce::String Date;
    juce::String Prefix;
    juce::int32 Version = 0;
    juce::int32 NumOfProg = 200;
};
} // namespace x52718_data
