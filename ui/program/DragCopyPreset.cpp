/*
 * Maps each dragged preset code to a program row, starting at the hovered row and dropping codes
 * that would run past the last row.
 */
#include "ui/program/DragCopyPreset.h"

#include <algorithm>

namespace ui
{
DragCopyPreset::DragCopyPreset(const std::vector<int>& codes, int hoveredRow, int rowCountToUse)
    : rowCount(rowCountToUse)
{
    if (hoveredRow < 0 || hoveredRow >= rowCount)
        return;

    // Five codes hovered at row 198 of 200 fill rows 198 and 199, and the other three are dropped.
    const int count = std::min(static_cast<int>(codes.size()), rowCount - hoveredRow);
    for (int j = 0; j < count; ++j)
        targets[hoveredRow + j] = codes[(size_t) j];
}
} // namespace ui
