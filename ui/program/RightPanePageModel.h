#pragma once

#include "base/ListenerHolder.h"
#include "base/Singleton.h"
#include "ui/program/RightPanePageModelObserver.h"

#include <juce_events/juce_events.h>

namespace x52718_ui
{
// The page the right pane of the "PROGRAM" tab shows; page 0, the favourites, is the only one.
class RightPanePageModel : public Singleton<RightPanePageModel>,
                           public ListenerHolder<RightPanePageModelObserver>,
                           public juce::AsyncUpdater,
                           public juce::DeletedAtShutdown
{
public:
    int getPage() const noexcept { return page; }

private:
    void handleAsyncUpdate() override
    {
        callListeners([](RightPanePageModelObserver& observer) { observer.rightPanePageModelChanged(); });
    }

    juce::int32 page = 0;
};
} // namespace x52718_ui
