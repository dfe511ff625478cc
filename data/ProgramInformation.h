#pragma once

#include <juce_core/juce_core.h>

namespace x52718_data
{
// The texts that travel with a program. PlayListID and SearchWord are read when a document
// has them and carried in every copy, but never written.
class ProgramInformation
{
public:
    ProgramInformation() = default;
    ProgramInformation(const ProgramInformation&) = default;
    ProgramInformation& operator=(const ProgramInformation&) = default;
    virtual ~ProgramInformation() = default;

    juce::String programmer;
    juce::String comment;
    juce::String playListId;
    juce::String searchWord;
};
} // namespace x52718_data
