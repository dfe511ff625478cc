/*
 * Fills in the one table of sixteen rows that the header declares; the salvage of a damaged
 * preferences file matches tag names against it by row and takes each row at most once.
 */
#include "app/PreferenceKeys.h"

namespace x52718_preferences
{
using K = PreferenceKey;

// A boolean row's number is its default as 1 or 0, so ShowPresetWindow starts off and
// MidiPortAutoScan on; ProgramListHeight starts at 25; window rows have hasDefault false, so their
// number is no default.
const std::array<PreferenceKey, 16> preferenceKeys { {
    { MidiPortAutoScanKey, K::boolean, true, 1, nullptr },
    { AutoReceiveKey, K::boolean, true, 1, nullptr },
    { WarnBeforeWritingKey, K::boolean, true, 1, nullptr },
    { MidiInPortKey, K::text, true, 0, "" },
    { MidiOutPortKey, K::text, true, 0, "" },
    { LastSavedFolderKey, K::text, true, 0, "" },
    { ShowPresetWindowKey, K::boolean, true, 0, nullptr },
    { ProgramListHeightKey, K::integer, true, 25, nullptr },
    { MainWindowPositionXKey, K::integer, false, 0, nullptr },
    { MainWindowPositionYKey, K::integer, false, 0, nullptr },
    { MainWindowWidthKey, K::integer, false, 0, nullptr },
    { MainWindowHeightKey, K::integer, false, 0, nullptr },
    { PresetWindowPositionXKey, K::integer, false, 0, nullptr },
    { PresetWindowPositionYKey, K::integer, false, 0, nullptr },
    { PresetWindowWidthKey, K::integer, false, 0, nullptr },
    { PresetWindowHeightKey, K::integer, false, 0, nullptr },
} };
} // namespace x52718_preferences
