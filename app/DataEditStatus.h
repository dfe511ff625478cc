#pragma once

#include "app/DataEditStatusListener.h"
#include "base/ListenerHolder.h"
#include "base/Singleton.h"

#include <juce_events/juce_events.h>

namespace application
{
// Whether the library has been edited since it was last opened, saved or made new.
// Setting the stored value again notifies nobody; a change is reported once per message-loop
// turn, with the value stored when the notification runs.
class DataEditStatus : public Singleton<DataEditStatus>,
                       public ListenerHolder<DataEditStatusListener>,
                       public juce::AsyncUpdater,
                       public juce::DeletedAtShutdown
{
public:
    DataEditStatus() = default;

    bool isEdited() const noexcept { return edited; }
    void setEdited(bool newEdited);

private:
    void handleAsyncUpdate() override;

    bool edited = false;
};
} // namespace application
