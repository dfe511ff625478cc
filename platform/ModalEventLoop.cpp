#include "platform/ModalEventLoop.h"

#include <memory>

namespace juce
{
// The Linux message loop's own step (juce_events): dispatches the next event, message or timer
// callback, waiting for one when none is pending; false once the loop is to end.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace platform
{
int runModalLoop(juce::Component& component)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (! component.isCurrentlyModal(false))
        component.enterModalState(true);

    // Keyboard focus goes back where it was once the dialog is gone.
    juce::WeakReference<juce::Component> lastFocus(juce::Component::getCurrentlyFocusedComponent());

    // Shared with the callback: a loop ended by a quit leaves the callback behind, to be called
    // when the component finally goes.
    struct Outcome
    {
        int returnValue = 0;
        bool finished = false;
    };
    auto outcome = std::make_shared<Outcome>();
    juce::ModalComponentManager::getInstance()->attachCallback(
        &component, juce::ModalCallbackFunction::create([outcome](int result) {
            outcome->returnValue = result;
            outcome->finished = true;
        }));

    auto* messages = juce::MessageManager::getInstance();
    // A posted quit is the last message the framework accepts; nothing after it would wake us.
    while (! outcome->finished && ! messages->hasStopMessageBeenSent())
        juce::dispatchNextMessageOnSystemQueue(false);

    if (lastFocus != nullptr && lastFocus->isShowing() && ! lastFocus->isCurrentlyBlockedByAnotherModalComponent())
        lastFocus->grabKeyboardFocus();
    return outcome->returnValue;
}
} // namespace platform
