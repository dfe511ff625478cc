/*
 * Supplies the octave tuning record's serialize step, its container, binary and information tags,
 * and its information root name. When reading, the root may be this model's name or either sibling
 * model's, compared ignoring case. informationRoot() answers only this model's name.
 */
#include "data/TuneOctData.h"

#include "data/ContainerVocabulary.h"
#include "data/TuneOctDataSerializer.h"

namespace x52718_data
{
data::SerializedData TuneOctData::serialize() const
{
    return TuneOctDataSerializer(*this).serialize();
}

InformationRecordTags TuneOctData::containerTags()
{
    return { vocabulary::tuneOctContainerTag, vocabulary::tuneOctBinaryTag, vocabulary::tuneOctInformationTag };
}

const char* TuneOctData::informationRoot()
{
    return vocabulary::tuneOctInformationRoot;
}

bool TuneOctData::acceptsInformationRoot(const juce::String& tagName)
{
    // Documents of the sibling models carry their own root names.
    return tagName.equalsIgnoreCase(vocabulary::tuneOctInformationRoot)
        || tagName.equalsIgnoreCase(vocabulary::tuneOctInformationRootQx)
        || tagName.equalsIgnoreCase(vocabulary::tuneOctInformationRootKeltavine);
}
} // namespace x52718_data
