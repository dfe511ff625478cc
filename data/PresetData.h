#pragma once

#include "data/Data.h"
#include "data/PresetInformation.h"
#include "data/ProgramData.h"

#include <array>

namespace x52718_data
{
// One installed preset library: its header and 200 programs, plus the spare program answered
// for an out-of-range number.
class PresetData : public data::Data
{
public:
    static constexpr int programCount = 200;

    PresetData() = default;

    // Copies the programs and the header; the copy's spare program is a default one.
    PresetData(const PresetData& source);
    PresetData& operator=(const PresetData& source);
    ~PresetData() override = default;

    ProgramData& getProgramData(int index);

    std::array<ProgramData, programCount> programData;
    PresetInformation information;
    ProgramData spareProgramData;
    // Set on the stand-in for an installed library that could not be read: it keeps that
    // library's place in the list and holds none of its programs.
    bool unreadable = false;
};
} // namespace x52718_data
