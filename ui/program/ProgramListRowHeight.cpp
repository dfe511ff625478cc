/*
 * Reads the program-list row-height preference and bounds it for use. fromPreferences passes the
 * stored integer through clamp, so a missing value (0) gives 1 and 5000 gives 1000.
 */
#include "ui/program/ProgramListRowHeight.h"

#include "app/PreferenceKeys.h"
#include "app/PreferencesData.h"

namespace ui
{
int ProgramListRowHeight::storedValue()
{
    return x52718_preferences::PreferencesData::getInstance()->getInt(x52718_preferences::ProgramListHeightKey, 0);
}

int ProgramListRowHeight::fromPreferences()
{
    return clamp(storedValue());
}

int ProgramListRowHeight::clamp(int stored) noexcept
{
    if (stored < 2)
        return minimum;
    return stored > maximum ? maximum : stored;
}
} // namespace ui
