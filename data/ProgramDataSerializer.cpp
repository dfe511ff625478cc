/*
 * Writes a program as its container by handing it, with the container, binary and information
 * tags, to InformationRecordContainer::write.
 */
#include "data/ProgramDataSerializer.h"

#include "data/ContainerVocabulary.h"
#include "data/InformationRecordContainer.h"
#include "data/ProgramData.h"

namespace x52718_data
{
data::SerializedData ProgramDataSerializer::serialize() const
{
    return InformationRecordContainer::write(program, { vocabulary::programContainerTag,
                                                        vocabulary::programBinaryTag,
                                                        vocabulary::programInformationTag });
}
} // namespace x52718_data
