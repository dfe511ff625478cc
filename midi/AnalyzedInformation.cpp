/*
 * Holds one analysed system-exclusive message, plus a shared record that stands for nothing
 * understood.
 */
#include "midi/AnalyzedInformation.h"

namespace x52718_midi
{
AnalyzedInformation::AnalyzedInformation(int kindToUse, int parameterToUse, juce::MemoryBlock dataToUse)
    : kind(kindToUse), parameter(parameterToUse), data(std::move(dataToUse))
{
}

const AnalyzedInformation& AnalyzedInformation::none()
{
    // Built once, on first use.
    static const AnalyzedInformation noneRecord(None, 0);
    return noneRecord;
}
} // namespace x52718_midi
