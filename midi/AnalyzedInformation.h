#pragma once

#include <juce_core/juce_core.h>

namespace x52718_midi
{
// What one received system-exclusive message is: its kind, a number it carries (program
// number or tuning slot) and the payload a dump carries, unpacked.
class AnalyzedInformation
{
public:
    enum Kind : int
    {
        Broken = 0,
        None = 1,
        DeviceInquiryReply = 3,
        CurrentProgramDataRequest = 4,
        CurrentProgramDataDump = 5,
        ProgramDataRequest = 6,
        ProgramDataDump = 7,
        GlobalDataRequest = 8,
        GlobalDataDump = 9,
        TuneScaleDataRequest = 10,
        TuneScaleDataDump = 11,
        TuneOctDataRequest = 12,
        TuneOctDataDump = 13,
        IgnoredReply = 15,
        Ack = 16,
        Nak = 17
    };

    AnalyzedInformation() = default;
    AnalyzedInformation(int kindToUse, int parameterToUse, juce::MemoryBlock dataToUse = {});
    virtual ~AnalyzedInformation() = default;
    // Written out because juce::MemoryBlock's own copy hands a null pointer to memcpy when the
    // block is empty.
    AnalyzedInformation(const AnalyzedInformation& other) { *this = other; }
    AnalyzedInformation& operator=(const AnalyzedInformation& other)
    {
        if (this != &other)
        {
            kind = other.kind;
            parameter = other.parameter;
            if (other.data.isEmpty())
                data.reset();
            else
                data.replaceAll(other.data.getData(), other.data.getSize());
        }
        return *this;
    }

    // The record of a wait that timed out, and of anything not understood.
    static const AnalyzedInformation& none();

    int kind = None;
    int parameter = 0;
    juce::MemoryBlock data;
};
} // namespace x52718_midi
