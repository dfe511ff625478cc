#pragma once

#include <cstddef>

namespace x52718_file
{
// The factory preset library as built: a preset-library file made at build time by the
// factory-presets generator and embedded in the model. The definition is generated.
class FactoryPresetData
{
public:
    // The DataID it is built with: its entry in the preset index is known by it.
    static constexpr const char* dataId = "VELK_sorvatone_FactoryPreset";

    static const unsigned char* getData() noexcept;
    static std::size_t getSize() noexcept;
};
} // namespace x52718_file
