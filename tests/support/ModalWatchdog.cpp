/*
 * Watches the topmost modal component for the duration of one test and ends any that stays on top
 * too long. A helper thread wakes every 100 ms and posts a look to the message loop; the look runs
 * on the message thread, records a description of the top modal, and tracks which component is on
 * top and since when. All state the looks touch lives in a Watch held by a shared_ptr, because
 * queued looks can outlive the watchdog. Destruction disables any queued looks, stops the poster
 * and joins it.
 */
#include "tests/support/ModalWatchdog.h"

#include "tests/support/IsolatedRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace svtn_test
{
namespace
{
// An invisible component returns before its children are visited, so a hidden panel hides its
// whole subtree. Newlines become spaces so the description stays on one line.
void collectTexts(juce::Component& component, juce::StringArray& texts)
{
    if (! component.isVisible())
        return;
    juce::String text;
    if (auto* label = dynamic_cast<juce::Label*>(&component))
        text = label->getText();
    else if (auto* editor = dynamic_cast<juce::TextEditor*>(&component))
        text = editor->getText();
    else if (auto* button = dynamic_cast<juce::Button*>(&component))
        text = button->getButtonText().isEmpty() ? juce::String() : "[" + button->getButtonText() + "]";
    if (text.isNotEmpty())
        texts.add(text.replace("\n", " "));
    for (auto* child : component.getChildren())
        collectTexts(*child, texts);
}
} // namespace

// Shared with the looks in the message queue, which may be delivered after the watchdog is gone.
struct ModalWatchdog::Watch
{
    explicit Watch(int limit) : limitMs(limit) {}

    // Message thread.
    void look()
    {
        auto* modals = juce::ModalComponentManager::getInstanceWithoutCreating();
        auto* top = modals != nullptr ? modals->getModalComponent(0) : nullptr;
        const auto description = top != nullptr ? describe(*top) : juce::String();
        {
            std::lock_guard<std::mutex> guard(seenLock);
            seen = description;
        }

        const auto now = juce::Time::getMillisecondCounter();
        // A new top component, or none, restarts the clock and allows another ending. The
        // SafePointer reads as null once the watched dialog is deleted.
        if (top != watched.getComponent())
        {
            watched = top;
            watchedSince = now;
            endRequested = false;
        }
        // Unsigned subtraction stays right across a counter wrap. Example: with limitMs 20000,
        // watchedSince 1000 and now 21000, 20000 is not below 20000, so the dialog is failed and
        // ended.
        if (top == nullptr || endRequested || now - watchedSince < (juce::uint32) limitMs)
            return;

        ADD_FAILURE() << "a modal dialog was still open after " << limitMs << " ms and was ended by the test: "
                      << description.toStdString();
        // Set before exiting, so a dialog that stays on top is reported only once.
        endRequested = true;
        top->exitModalState(0);
    }

    const int limitMs;
    // Cleared by the destructor so looks still queued afterwards do nothing.
    std::atomic<bool> alive { true };
    // Cleared by the posted call even when alive is false, so at most one look waits in the queue.
    std::atomic<bool> lookPending { false };

    juce::Component::SafePointer<juce::Component> watched;
    juce::uint32 watchedSince = 0;
    bool endRequested = false;

    mutable std::mutex seenLock;
    juce::String seen;
};

// poster is declared last, so lock, wake and stopping exist before the thread starts.
ModalWatchdog::ModalWatchdog(int limitMs)
    : watch(std::make_shared<Watch>(limitMs)), poster(startHelperThread([this] { postLooks(); }))
{
}

ModalWatchdog::~ModalWatchdog()
{
    // Clearing alive first disables looks already queued; stopping is set under the lock so the
    // wait's predicate sees it.
    watch->alive = false;
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    wake.notify_all();
    joinHelperThread(poster);
}

void ModalWatchdog::postLooks()
{
    std::unique_lock<std::mutex> guard(lock);
    for (;;)
    {
        {
            // The parked mark covers only the wait, so posting a look never overlaps a fork.
            ParkedHelper parked;
            // True only when stopping was set; a 100 ms timeout returns false and leads to the
            // next look.
            if (wake.wait_for(guard, std::chrono::milliseconds(100), [this] { return stopping; }))
                return;
        }
        // One look at a time in the queue, however long the message loop does not run.
        if (watch->lookPending.exchange(true))
            continue;
        juce::MessageManager::callAsync([w = watch] {
            if (w->alive)
                w->look();
            w->lookPending = false;
        });
    }
}

juce::String ModalWatchdog::lastSeen() const
{
    std::lock_guard<std::mutex> guard(watch->seenLock);
    return watch->seen;
}

juce::String ModalWatchdog::describe(juce::Component& component)
{
    juce::StringArray texts;
    collectTexts(component, texts);
    auto* window = component.getTopLevelComponent();
    // Example: "Error": Could not send | [OK].
    return "\"" + window->getName() + "\"" + (texts.isEmpty() ? juce::String() : ": " + texts.joinIntoString(" | "));
}
} // namespace svtn_test
