/*
 * Maps each dragged value to a target row, moving the block up so that all of it fits rather than
 * cutting it.
 */
#include "ui/program/DragCopyTarget.h"

#include <algorithm>

namespace ui
{
DragCopyTarget::DragCopyTarget(const std::vector<int>& dragged, int hoveredRow, int rowCountToUse)
    : rowCount(rowCountToUse)
{
    const int count = static_cast<int>(dragged.size());
    if (hoveredRow < 0 || hoveredRow >= rowCount || count == 0 || count > rowCount)
        return;

    // Five values hovered at row 198 of 200 start at row 195 and fill rows 195 to 199. An empty
    // list, or more values than rows, gives no targets.
    const int first = std::min(hoveredRow, rowCount - count);
    for (int j = 0; j < count; ++j)
        targets[first + j] = dragged[(size_t) j];
}
} // namespace ui
