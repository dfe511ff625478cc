#pragma once

#include "app/DataChangeObserver.h"
#include "base/ListenerHolder.h"
#include "base/Singleton.h"

#include <juce_events/juce_events.h>

namespace data
{
// Tells the library views that library data changed. Every change broadcast of the undo manager
// triggers it; code that replaces library data outside the undo manager triggers it directly
// with triggerAsyncUpdate().
class DataChangeBroadcaster : public Singleton<DataChangeBroadcaster>,
                              public ListenerHolder<DataChangeObserver>,
                              public juce::AsyncUpdater,
                              public juce::DeletedAtShutdown,
                              public juce::ChangeListener
{
public:
    DataChangeBroadcaster();
    ~DataChangeBroadcaster() override;

private:
    void handleAsyncUpdate() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
};
} // namespace data
