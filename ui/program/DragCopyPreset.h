#pragma once

#include <map>
#include <vector>

namespace ui
{
// The targets of a drop from the preset window: the preset codes written from the hovered row
// on, the block cut at the last row.
class DragCopyPreset
{
public:
    // Nothing when hoveredRow is -1.
    DragCopyPreset(const std::vector<int>& codes, int hoveredRow, int rowCount = 200);
    virtual ~DragCopyPreset() = default;

    int rowCount;
    // Target program number -> preset code (preset index << 10 | program index).
    std::map<int, int> targets;
};
} // namespace ui
