/*
 * Writes a scale tuning through InformationRecordContainer with the tags that
 * TuneScaleData::containerTags() supplies.
 */
#include "data/TuneScaleDataSerializer.h"

#include "data/InformationRecordContainer.h"
#include "data/TuneScaleData.h"

namespace x52718_data
{
data::SerializedData TuneScaleDataSerializer::serialize() const
{
    return InformationRecordContainer::write(tuning, TuneScaleData::containerTags());
}
} // namespace x52718_data
