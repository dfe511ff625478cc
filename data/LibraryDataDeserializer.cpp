/*
 * Fills a library from the library container. After the tag check, initialize resets the library
 * and each member section goes to the record it names; programs, scales and octaves each take the
 * next index of their kind in the order they appear. Any member that fails to read fails the whole
 * library.
 */
#include "data/LibraryDataDeserializer.h"

#include "data/ContainerVocabulary.h"
#include "data/LibraryData.h"
#include "data/SerializedSectionDataReader.h"
#include "data/XmlSupport.h"

namespace x52718_data
{
bool LibraryDataDeserializer::deserialize(const data::SerializedData& source)
{
    data::SerializedSectionDataReader reader(source);
    if (! reader.read() || reader.getTag() != vocabulary::libraryContainerTag)
        return false;

    library->initialize();

    // Each record's information sections are counted together with every other record's.
    const data::xml::ReadNameBudget names;

    int programs = 0;
    int scales = 0;
    int octaves = 0;
    // Sections with any other tag are skipped. Favourites sections advance no counter, so a later
    // one reads over an earlier one.
    for (const auto& section : reader.getSections())
    {
        const data::SerializedData nested(section.data);

        if (section.tag == vocabulary::libraryProgramTag)
        {
            // Past 200 program sections, every further one reads into the spare program, and
            // getProgramData prints its index, starting at 200.
            if (! library->getProgramData(programs).deserialize(nested))
                return false;
            ++programs;
        }
        else if (section.tag == vocabulary::libraryFavoriteTag)
        {
            if (! library->favoriteData.deserialize(nested))
                return false;
        }
        else if (section.tag == vocabulary::libraryTuneScaleTag)
        {
            if (! library->getTuneScaleData(scales).deserialize(nested))
                return false;
            ++scales;
        }
        else if (section.tag == vocabulary::libraryTuneOctTag)
        {
            if (! library->getTuneOctData(octaves).deserialize(nested))
                return false;
            ++octaves;
        }
    }
    return true;
}
} // namespace x52718_data
