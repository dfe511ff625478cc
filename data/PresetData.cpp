#include "data/PresetData.h"

#include <cstdio>

namespace x52718_data
{
PresetData::PresetData(const PresetData& source)
    : programData(source.programData), information(source.information), unreadable(source.unreadable)
{
}

// The same rule as copying: the spare program is this record's own.
PresetData& PresetData::operator=(const PresetData& source)
{
    programData = source.programData;
    information = source.information;
    unreadable = source.unreadable;
    return *this;
}

ProgramData& PresetData::getProgramData(int index)
{
    if (static_cast<unsigned>(index) < static_cast<unsigned>(programCount))
        return programData[static_cast<size_t>(index)];
    std::printf("Preset Program Number Error: %d\n", index);
    return spareProgramData;
}
} // namespace x52718_data
