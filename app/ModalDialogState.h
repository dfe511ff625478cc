#pragma once

#include "app/ModalDialogStateObserver.h"
#include "base/ListenerHolder.h"
#include "base/Singleton.h"

#include <juce_events/juce_events.h>

namespace ui
{
// Whether a modal dialog is open. Code that opens one tests the flag first and refuses when it
// is set. Every set notifies, even when the value is unchanged.
class ModalDialogState : public Singleton<ModalDialogState>,
                         public ListenerHolder<ModalDialogStateObserver>,
                         public juce::AsyncUpdater,
                         public juce::DeletedAtShutdown
{
public:
    ModalDialogState() = default;

    bool isModalDialogOpen() const noexcept { return open; }
    void setModalDialogOpen(bool isOpen);

private:
    void handleAsyncUpdate() override;

    bool open = false;
};
} // namespace ui
