/*
 * Returns the preset library at a number, or the spare preset for any number out of range.
 */
#include "data/PresetLibrary.h"

#include <cstdio>

namespace x52718_data
{
PresetData& PresetLibrary::getPresetData(int index)
{
    // A negative number goes to the spare without a message; only a number past the end is
    // printed.
    if (index < 0)
        return sparePresetData;
    if (static_cast<size_t>(index) < presetData.size())
        return presetData[static_cast<size_t>(index)];
    std::printf("Preset Number Error: %d\n", index);
    return sparePresetData;
}
} // namespace x52718_data
