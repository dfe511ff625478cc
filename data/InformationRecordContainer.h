#pragma once

#include "data/SerializedData.h"
#include "data/SerializedSectionDataReader.h"
#include "data/SerializedSectionDataWriter.h"
#include "data/XmlSection.h"
#include "data/XmlSupport.h"

#include <juce_core/juce_core.h>

namespace x52718_data
{
// The container shared by the program, tuning-scale and tuning-octave records: a binary
// section followed by an information section.
struct InformationRecordTags
{
    const char* container;
    const char* binary;
    const char* information;
};

class InformationRecordContainer
{
public:
    template <typename Record>
    static data::SerializedData write(const Record& record, const InformationRecordTags& tags)
    {
        data::SerializedData result;
        {
            data::SerializedSectionDataWriter writer(result);
            writer.addSection(tags.binary, juce::MemoryBlock(record.binary.data(), record.binary.size()));
            const auto information = record.createInformationXml();
            writer.addSection(tags.information, data::XmlSection::encode(*information));
            writer.finish(tags.container);
        }
        return result;
    }

    // Reads into a copy and changes the record only when the whole container was accepted.
    template <typename Record>
    static bool read(Record& record, const data::SerializedData& source, const InformationRecordTags& tags)
    {
        data::SerializedSectionDataReader reader(source);
        if (! reader.read() || reader.getTag() != tags.container)
            return false;

        // A container may hold any number of information sections; their names count together.
        const data::xml::ReadNameBudget names;
        Record result(record);
        result.resetBinary();

        for (const auto& section : reader.getSections())
        {
            if (section.tag == tags.binary)
            {
                result.setBinary(section.data);
            }
            else if (section.tag == tags.information)
            {
                const auto document = data::XmlSection::decode(section.data);
                if (document == nullptr || ! result.loadInformationFromXml(*document))
                    return false;
            }
        }

        result.updateMd5();
        record.information = result.information;
        record = result;
        return true;
    }
};
} // namespace x52718_data
