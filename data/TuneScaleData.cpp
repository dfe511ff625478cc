/*
 * Supplies the scale tuning record's serialize step, its container, binary and information tags,
 * and its information root name. When reading, the root may be this model's name or either sibling
 * model's, compared ignoring case. informationRoot() answers only this model's name.
 */
#include "data/TuneScaleData.h"

#include "data/ContainerVocabulary.h"
#include "data/TuneScaleDataSerializer.h"

namespace x52718_data
{
data::SerializedData TuneScaleData::serialize() const
{
    return TuneScaleDataSerializer(*this).serialize();
}

InformationRecordTags TuneScaleData::containerTags()
{
    return { vocabulary::tuneScaleContainerTag, vocabulary::tuneScaleBinaryTag, vocabulary::tuneScaleInformationTag };
}

const char* TuneScaleData::informationRoot()
{
    return vocabulary::tuneScaleInformationRoot;
}

bool TuneScaleData::acceptsInformationRoot(const juce::String& tagName)
{
    // Documents of the sibling models carry their own root names.
    return tagName.equalsIgnoreCase(vocabulary::tuneScaleInformationRoot)
        || tagName.equalsIgnoreCase(vocabulary::tuneScaleInformationRootQx)
        || tagName.equalsIgnoreCase(vocabulary::tuneScaleInformationRootKeltavine);
}
} // namespace x52718_data
