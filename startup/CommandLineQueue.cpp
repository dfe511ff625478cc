#include "startup/CommandLineQueue.h"

#include "base/ModalDialogState.h"

namespace x52718_application
{
CommandLineQueue::CommandLineQueue(ApplicationStartupProcess& process) : startupProcess(process)
{
    ui::ModalDialogState::getInstance()->addListener(this);
}

CommandLineQueue::~CommandLineQueue()
{
    cancelPendingUpdate();
    if (auto* state = ui::ModalDialogState::getInstanceWithoutCreating())
        state->removeListener(this);
}

void CommandLineQueue::process(StartArguments start)
{
    queue.push_back(std::move(start));
    handleAsyncUpdate();
}

void CommandLineQueue::release()
{
    if (holds > 0 && --holds == 0)
        handleAsyncUpdate();
}

void CommandLineQueue::modalDialogStateChanged()
{
    if (holds == 0 && ! queue.empty() && ! ui::ModalDialogState::getInstance()->isModalDialogOpen())
        triggerAsyncUpdate();
}

void CommandLineQueue::handleAsyncUpdate()
{
    // A document's own question or alert runs a nested loop, in which a dialog's closing calls
    // here again: the outer call goes on with the rest once that document is done.
    if (processing || holds > 0)
        return;
    processing = true;
    while (! queue.empty() && ! ui::ModalDialogState::getInstance()->isModalDialogOpen())
    {
        const auto start = std::move(queue.front());
        queue.pop_front();
        CommandLineProcessor(&startupProcess).process(start);
    }
    processing = false;
}
} // namespace x52718_application
