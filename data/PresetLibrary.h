#pragma once

#include "data/Data.h"
#include "data/PresetData.h"

#include <vector>

namespace x52718_data
{
// The loaded preset libraries, in load order.
class PresetLibrary : public data::Data
{
public:
    PresetLibrary() = default;
    ~PresetLibrary() override = default;

    // A negative index answers the spare preset library; so does an index at or beyond the
    // count, after printing it.
    PresetData& getPresetData(int index);

    std::vector<PresetData> presetData;
    PresetData sparePresetData;
};
} // namespace x52718_data
