#pragma once

#include <map>
#include <vector>

namespace ui
{
// The targets of a copy drop (Alt or Ctrl held): the dragged programs written as one block from the
// hovered row, moved up so that the block ends at the last row at the latest.
class DragCopyTarget
{
public:
    // Nothing when hoveredRow is -1 or the block is larger than the table.
    DragCopyTarget(const std::vector<int>& dragged, int hoveredRow, int rowCount = 200);
    virtual ~DragCopyTarget() = default;

    int rowCount;
    // Target program number -> source program number.
    std::map<int, int> targets;
};
} // namespace ui
