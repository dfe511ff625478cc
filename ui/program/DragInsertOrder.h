#pragma once

#include <vector>

namespace ui
{
// The program order after a move drop: the dragged programs taken out of the list and put back
// as one block into the gap before insertIndex (counted in the list before the move).
class DragInsertOrder
{
public:
    DragInsertOrder(const std::vector<int>& dragged, int insertIndex, int rowCount = 200);
    virtual ~DragInsertOrder() = default;

    // True when every program keeps its place (a drop on the block's own place).
    bool isUnchanged() const;

    int rowCount;
    // order[i] is the old number of the program that moves to position i.
    std::vector<int> order;
    // Where the dragged programs stand after the move, in their order.
    std::vector<int> newPositions;
};
} // namespace ui
