/*
 * Writes the favourites as a container holding one section, the XML from createXml encoded as
 * text, closed with the favourites container tag.
 */
#include "data/FavoriteDataSerializer.h"

#include "data/ContainerVocabulary.h"
#include "data/FavoriteData.h"
#include "data/SerializedSectionDataWriter.h"
#include "data/XmlSection.h"

namespace x52718_data
{
data::SerializedData FavoriteDataSerializer::serialize() const
{
    data::SerializedData result;
    {
        // The writer lives only inside this block, so it is gone before result is returned.
        data::SerializedSectionDataWriter writer(result);
        writer.addSection(vocabulary::favoriteSectionTag, data::XmlSection::encode(*favorites->createXml()));
        writer.finish(vocabulary::favoriteContainerTag);
    }
    return result;
}
} // namespace x52718_data
