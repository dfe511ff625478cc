/*
 * Writes an octave tuning through InformationRecordContainer with the tags that
 * TuneOctData::containerTags() supplies.
 */
#include "data/TuneOctDataSerializer.h"

#include "data/InformationRecordContainer.h"
#include "data/TuneOctData.h"

namespace x52718_data
{
data::SerializedData TuneOctDataSerializer::serialize() const
{
    return InformationRecordContainer::write(tuning, TuneOctData::containerTags());
}
} // namespace x52718_data
