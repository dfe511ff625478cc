#pragma once

#include "data/ProgramData.h"

namespace ui
{
// A program's name as the views show it: the 16 name bytes, cut at the first byte that is 0 or
// 0x80 and above, read as Latin-1.
juce::String programDisplayName(const x52718_data::ProgramData& program);
} // namespace ui
