#pragma once

namespace x52718_menu
{
// Moves the user tuning of the current tuning slot to and from Scala files: a scale (".scl") is
// imported into it, a keyboard map (".kbm") is read for the scale imports that follow, and the
// tuning is exported as a scale followed by a matching keyboard map. Outcomes are reported to the
// user. The imports are also reached from inside the tuning import dialog, so they leave the
// modal state as they found it. Message thread only.
class ScalaTuningCommands
{
public:
    static void importTuning();
    static void importTuningMap();
    // Refuses while a modal dialog is open.
    static void exportTuning();
};
} // namespace x52718_menu
