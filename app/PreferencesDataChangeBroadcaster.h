#pragma once

#include "app/PreferencesDataChangeBroadcasterObserver.h"
#include "base/ListenerHolder.h"
#include "base/Singleton.h"

#include <juce_events/juce_events.h>

namespace application
{
// Announces that displayed preferences changed. Triggered directly with triggerAsyncUpdate();
// it is a ChangeListener too, but nothing registers it with a broadcaster.
class PreferencesDataChangeBroadcaster : public Singleton<PreferencesDataChangeBroadcaster>,
                                         public ListenerHolder<PreferencesDataChangeBroadcasterObserver>,
                                         public juce::AsyncUpdater,
                                         public juce::DeletedAtShutdown,
                                         public juce::ChangeListener
{
public:
    PreferencesDataChangeBroadcaster() = default;

private:
    void handleAsyncUpdate() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
};
} // namespace application
