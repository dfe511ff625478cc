/*
 * Several triggers before the callback yield one presetDataChanged call.
 */
#include "app/PresetDataChangeBroadcaster.h"

namespace data
{
void PresetDataChangeBroadcaster::handleAsyncUpdate()
{
    callListeners([](PresetDataChangeBroadcasterObserver& o) { o.presetDataChanged(); });
}
} // namespace data
