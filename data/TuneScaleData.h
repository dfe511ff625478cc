#pragma once

#include "data/InformationRecordContainer.h"
#include "data/TuneScaleInformation.h"
#include "data/TuningRecord.h"

namespace x52718_data
{
// One user tuning scale: 128 entries, the pitch of each MIDI note in semitones above note 0.
class TuneScaleData : public TuningRecord<TuneScaleData, TuneScaleInformation, 128>
{
public:
    TuneScaleData() = default;
    TuneScaleData(const TuneScaleData&) = default;
    TuneScaleData& operator=(const TuneScaleData&) = default;
    ~TuneScaleData() override = default;

    data::SerializedData serialize() const override;

    static InformationRecordTags containerTags();
    static const char* informationRoot();
    static bool acceptsInformationRoot(const juce::String& tagName);
};
} // namespace x52718_data
