#pragma once

#include "tests/support/TestGuards.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace svtn_test
{
// Keeps a test from waiting on a modal dialog that nobody answers (a failed exchange waiting for
// its OK, an alert the test did not expect). Looks at the topmost modal component from the
// message loop ten times a second; one that stays on top longer than the limit fails the test
// with its title and texts and is ended: its modal loop returns 0. Made and destroyed on the
// message thread, for the time of one test.
//
// Its looks are posted to the message loop by a thread of its own, not run by a juce::Timer:
// tests that delete the application's objects delete the framework's timer thread with them.
class ModalWatchdog : public ScreenWatch
{
public:
    static constexpr int defaultLimitMs = 20000;

    explicit ModalWatchdog(int limitMs = defaultLimitMs);
    ~ModalWatchdog() override;

    ModalWatchdog(const ModalWatchdog&) = delete;
    ModalWatchdog& operator=(const ModalWatchdog&) = delete;

    // The modal dialog on top when the message loop last looked, as describe() gives it; empty
    // when there was none. Any thread.
    juce::String lastSeen() const override;

    // The title of the component's window and the texts of its visible labels, buttons and text
    // editors, in order.
    static juce::String describe(juce::Component& component);

private:
    struct Watch;
    void postLooks();

    std::shared_ptr<Watch> watch;
    std::mutex lock;
    std::condition_variable wake;
    bool stopping = false;
    std::thread poster;
};
} // namespace svtn_test
