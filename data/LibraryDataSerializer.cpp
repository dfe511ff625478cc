/*
 * Writes the library container as a flat run of nested containers, each record serialized on its
 * own and added as one section tagged with its kind. Within each kind the order is the array
 * order, which is what the deserializer's per-kind counters map back to indices.
 */
#include "data/LibraryDataSerializer.h"

#include "data/ContainerVocabulary.h"
#include "data/LibraryData.h"
#include "data/SerializedSectionDataWriter.h"

namespace x52718_data
{
data::SerializedData LibraryDataSerializer::serialize() const
{
    data::SerializedData result;
    {
        data::SerializedSectionDataWriter writer(result);
        for (const auto& program : library->programData)
            writer.addSection(vocabulary::libraryProgramTag, program.serialize().block);
        writer.addSection(vocabulary::libraryFavoriteTag, library->favoriteData.serialize().block);
        for (const auto& scale : library->tuneScaleData)
            writer.addSection(vocabulary::libraryTuneScaleTag, scale.serialize().block);
        for (const auto& octave : library->tuneOctData)
            writer.addSection(vocabulary::libraryTuneOctTag, octave.serialize().block);
        writer.finish(vocabulary::libraryContainerTag);
    }
    return result;
}
} // namespace x52718_data
