/*
 * Stores the edited flag; only a real change schedules one async call that passes listeners the
 * value stored then.
 */
#include "app/DataEditStatus.h"

namespace application
{
void DataEditStatus::setEdited(bool newEdited)
{
    if (newEdited == edited)
        return;
    edited = newEdited;
    triggerAsyncUpdate();
}

void DataEditStatus::handleAsyncUpdate()
{
    callListeners([this](DataEditStatusListener& l) { l.dataEditStatusChanged(edited); });
}
} // namespace application
