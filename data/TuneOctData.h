#pragma once

#include "data/InformationRecordContainer.h"
#include "data/TuneOctInformation.h"
#include "data/TuningRecord.h"

namespace x52718_data
{
// One user tuning octave: 12 entries, the pitch of each pitch class relative to pitch class 0
// (whole semitones as a 7-bit two's-complement number).
class TuneOctData : public TuningRecord<TuneOctData, TuneOctInformation, 12>
{
public:
    TuneOctData() = default;
    TuneOctData(const TuneOctData&) = default;
    TuneOctData& operator=(const TuneOctData&) = default;
    ~TuneOctData() override = default;

    data::SerializedData serialize() const override;

    static InformationRecordTags containerTags();
    static const char* informationRoot();
    static bool acceptsInformationRoot(const juce::String& tagName);
};
} // namespace x52718_data
