#pragma once

namespace application
{
// Told when preferences that views display have changed; observers re-read the store.
// Called on the message thread.
class PreferencesDataChangeBroadcasterObserver
{
public:
    virtual void preferencesDataChanged() = 0;
    virtual ~PreferencesDataChangeBroadcasterObserver() = default;
};
} // namespace application
