#pragma once

#include "startup/CommandLineProcessor.h"
#include "base/ModalDialogStateObserver.h"

#include <juce_events/juce_events.h>

#include <deque>

namespace x52718_application
{
// Hands start arguments to the command-line processor once no modal dialog is open: those that
// arrive while one is (a later start while the preferences or an alert are open) wait until it
// has closed, and then open in the order they came. The later start has already been told they
// arrived. Message thread only.
class CommandLineQueue : private ui::ModalDialogStateObserver, private juce::AsyncUpdater
{
public:
    explicit CommandLineQueue(ApplicationStartupProcess& process);
    ~CommandLineQueue() override;

    // Processes them now when no modal dialog is open, otherwise once none is.
    void process(StartArguments start);

    size_t waiting() const noexcept { return queue.size(); }

private:
    void modalDialogStateChanged() override;
    void handleAsyncUpdate() override;

    ApplicationStartupProcess& startupProcess;
    std::deque<StartArguments> queue;
    bool processing = false;

    JUCE_DECLARE_NON_COPYABLE(CommandLineQueue)
};
} // namespace x52718_application
