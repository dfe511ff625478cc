#pragma once

#include "startup/CommandLineProcessor.h"
#include "base/ModalDialogStateObserver.h"

#include <juce_events/juce_events.h>

#include <deque>

namespace x52718_application
{
// Hands start arguments to the command-line processor once no modal dialog is open: those that
// arrive while one is (a later start while the preferences or an alert are open) wait until it
// has closed, and then open in the order they came, so that the newest is what shows. The later
// start has already been told they arrived. Message thread only.
class CommandLineQueue : private ui::ModalDialogStateObserver, private juce::AsyncUpdater
{
public:
    explicit CommandLineQueue(ApplicationStartupProcess& process);
    ~CommandLineQueue() override;

    // Processes them now when no modal dialog is open, otherwise once none is (and not before
    // release() while held).
    void process(StartArguments start);

    // While held, everything waits: the start's own arguments are queued first and what later
    // starts hand over during the start-up (its notices included) follows them, so that the newer
    // request is the one shown; and while a termination request ends what is open, nothing new
    // opens for it to end. Each hold() has its release(), which processes what waits once no hold
    // is left, as process() does.
    void hold() noexcept { ++holds; }
    void release();

    size_t waiting() const noexcept { return queue.size(); }

private:
    void modalDialogStateChanged() override;
    void handleAsyncUpdate() override;

    ApplicationStartupProcess& startupProcess;
    std::deque<StartArguments> queue;
    bool processing = false;
    int holds = 0;

    JUCE_DECLARE_NON_COPYABLE(CommandLineQueue)
};
} // namespace x52718_application
