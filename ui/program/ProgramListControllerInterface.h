#pragma once

#include <map>
#include <vector>

namespace ui
{
// What the program list asks of its controller: turn the selection into the current program and
// carry out the three kinds of drop, each as one undo step.
class ProgramListControllerInterface
{
public:
    virtual ~ProgramListControllerInterface() = default;

    virtual void selectionChanged() = 0;
    virtual void refreshSelection() = 0;
    // order[i] is the old number of the program that moves to position i.
    virtual void dragInsert(const std::vector<int>& order) = 0;
    // Target program number -> source program number.
    virtual void dragCopy(const std::map<int, int>& targets) = 0;
    // Target program number -> preset code (preset index << 10 | program index).
    virtual void dragCopyPreset(const std::map<int, int>& targets) = 0;
};
} // namespace ui
