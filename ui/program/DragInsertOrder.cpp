/*
 * Computes the full program order after a move drop. The undragged numbers keep their relative
 * order, and the dragged numbers are spliced in whole, in the order given, at the adjusted gap.
 */
#include "ui/program/DragInsertOrder.h"

#include <algorithm>

namespace ui
{
DragInsertOrder::DragInsertOrder(const std::vector<int>& dragged, int insertIndex, int rowCountToUse)
    : rowCount(rowCountToUse)
{
    std::vector<int> remaining;
    // The gap is counted in the old list, so each dragged number before it moves it down by one.
    // For example, dragging 1 and 2 to gap 5 of rows 0 to 9 gives gap 3, order 0 3 4 1 2 5 6 7 8
    // 9, and newPositions 3 4.
    int gap = insertIndex;
    for (int number = 0; number < rowCount; ++number)
    {
        if (std::find(dragged.begin(), dragged.end(), number) == dragged.end())
            remaining.push_back(number);
        else if (number < insertIndex)
            --gap;
    }
    gap = std::clamp(gap, 0, static_cast<int>(remaining.size()));

    order.assign(remaining.begin(), remaining.begin() + gap);
    for (size_t j = 0; j < dragged.size(); ++j)
        newPositions.push_back(gap + static_cast<int>(j));
    order.insert(order.end(), dragged.begin(), dragged.end());
    order.insert(order.end(), remaining.begin() + gap, remaining.end());
}

bool DragInsertOrder::isUnchanged() const
{
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] != static_cast<int>(i))
            return false;
    // A repeated or out-of-range dragged number makes order longer than rowCount, so the size
    // check fails for such input even when every position matches.
    return static_cast<int>(order.size()) == rowCount;
}
} // namespace ui
