/*
 * Gives both tuning kinds their serialized form: writing goes through TuningDataSerializer on the
 * concrete record, reading through InformationRecordContainer with the kind's three container
 * tags, and an information document is accepted under this kind's root or either sibling model's
 * root, compared without regard to letter case.
 */
#include "data/TuningRecord.h"

#include "data/ContainerVocabulary.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "data/TuningDataSerializer.h"

namespace x52718_data
{
template <TuneKind kind>
data::SerializedData TuningRecord<kind>::serialize() const
{
    // The cast reaches the concrete record, TuneScaleData or TuneOctData, which is what the
    // serializer and the container work on.
    return TuningDataSerializer<Record>(static_cast<const Record&>(*this)).serialize();
}

template <TuneKind kind>
bool TuningRecord<kind>::deserialize(const data::SerializedData& source)
{
    return InformationRecordContainer::read(static_cast<Record&>(*this), source, containerTags());
}

template <TuneKind kind>
InformationRecordTags TuningRecord<kind>::containerTags()
{
    return forKind<kind, InformationRecordTags>(
        { vocabulary::tuneScaleContainerTag, vocabulary::tuneScaleBinaryTag, vocabulary::tuneScaleInformationTag },
        { vocabulary::tuneOctContainerTag, vocabulary::tuneOctBinaryTag, vocabulary::tuneOctInformationTag });
}

template <TuneKind kind>
const char* TuningRecord<kind>::informationRoot()
{
    return forKind<kind>(vocabulary::tuneScaleInformationRoot, vocabulary::tuneOctInformationRoot);
}

template <TuneKind kind>
bool TuningRecord<kind>::acceptsInformationRoot(const juce::String& tagName)
{
    // Documents of the sibling models carry their own root names.
    return tagName.equalsIgnoreCase(informationRoot())
        || tagName.equalsIgnoreCase(forKind<kind>(vocabulary::tuneScaleInformationRootQx, vocabulary::tuneOctInformationRootQx))
        || tagName.equalsIgnoreCase(
            forKind<kind>(vocabulary::tuneScaleInformationRootKeltavine, vocabulary::tuneOctInformationRootKeltavine));
}

// These explicit instantiations match the header's extern declarations, so the member bodies are
// compiled only here.
template class TuningRecord<TuneKind::scale>;
template class TuningRecord<TuneKind::octave>;
} // namespace x52718_data
