/*
 * Rebuilds the favourites from a container tagged for them. A wrong tag fails at once; otherwise
 * the slots return to the defaults and every favourite section is parsed into them in order.
 */
#include "data/FavoriteDataDeserializer.h"

#include "data/ContainerVocabulary.h"
#include "data/FavoriteData.h"
#include "data/SerializedSectionDataReader.h"
#include "data/XmlSection.h"
#include "data/XmlSupport.h"

namespace x52718_data
{
bool FavoriteDataDeserializer::deserialize(const data::SerializedData& source)
{
    data::SerializedSectionDataReader reader(source);
    if (! reader.read() || reader.getTag() != vocabulary::favoriteContainerTag)
        return false;

    favorites->programNumbers = FavoriteData::defaultProgramNumbers;

    const data::xml::ReadNameBudget names; // for all the sections together

    for (const auto& section : reader.getSections())
    {
        if (section.tag != vocabulary::favoriteSectionTag)
            continue;

        // A section that is not XML, or whose root is wrong, fails the whole read. A later section
        // overwrites the slots an earlier one filled, and a container with no such section keeps
        // the defaults and succeeds.
        const auto document = data::XmlSection::decode(section.data);
        if (document == nullptr || ! favorites->loadFromXml(*document))
            return false;
    }
    return true;
}
} // namespace x52718_data
