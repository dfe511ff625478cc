#pragma once

#include "app/PresetDataChangeBroadcasterObserver.h"
#include "base/ListenerHolder.h"
#include "base/Singleton.h"

#include <juce_events/juce_events.h>

namespace data
{
// Tells the preset views that the preset libraries were read again. Triggered directly with
// triggerAsyncUpdate().
class PresetDataChangeBroadcaster : public Singleton<PresetDataChangeBroadcaster>,
                                    public ListenerHolder<PresetDataChangeBroadcasterObserver>,
                                    public juce::AsyncUpdater,
                                    public juce::DeletedAtShutdown
{
public:
    PresetDataChangeBroadcaster() = default;

private:
    void handleAsyncUpdate() override;
};
} // namespace data
