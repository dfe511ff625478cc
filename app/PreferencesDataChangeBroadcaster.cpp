/*
 * Runs preferencesDataChanged on every observer later on the message thread; several triggers
 * before then yield one call.
 */
#include "app/PreferencesDataChangeBroadcaster.h"

namespace application
{
void PreferencesDataChangeBroadcaster::handleAsyncUpdate()
{
    callListeners([](PreferencesDataChangeBroadcasterObserver& o) { o.preferencesDataChanged(); });
}

void PreferencesDataChangeBroadcaster::changeListenerCallback(juce::ChangeBroadcaster*)
{
    triggerAsyncUpdate();
}
} // namespace application
