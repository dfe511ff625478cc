#pragma once

namespace x52718_menu
{
// Load Tuning and Save Tuning: the user tuning of the current tuning slot (octaves for slots 0 to
// 5, scales for 6 to 11) from and to a tuning file. Loading accepts the sibling instruments' files
// and is one undoable step; saving offers only this instrument's extension. Message thread only.
class TuningSlotFileCommands
{
public:
    static void loadTuning();
    static void saveTuning();
};
} // namespace x52718_menu
