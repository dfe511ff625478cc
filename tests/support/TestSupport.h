#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <functional>

namespace svtn_test
{
// Runs the message loop until the condition holds or the bound passes; returns the condition.
bool runMessageLoopUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

// Runs the message loop until every message posted to it before the call has been delivered
// (they are delivered in order), however busy the machine; false when that took over 10 s.
bool deliverPendingMessages();

// A fresh folder below the test process's temporary HOME, removed when the object dies.
class ScopedTempFolder
{
public:
    ScopedTempFolder();
    ~ScopedTempFolder();
    const juce::File& get() const noexcept { return folder; }
    juce::File file(const juce::String& name) const { return folder.getChildFile(name); }

private:
    juce::File folder;
};

// The X display's clipboard is one for every test process drawing on that display, and ctest runs
// test processes side by side: a test that uses the desktop clipboard holds this lock while it
// does, so that another such test cannot take the clipboard from it halfway. `acquired` is false
// only when the lock was not had within a minute.
class DesktopClipboardLock
{
public:
    DesktopClipboardLock();
    ~DesktopClipboardLock();
    bool acquired() const noexcept { return held; }

private:
    juce::InterProcessLock lock;
    bool held = false;
};

// The folder of checked-in fixtures (tests/fixtures).
juce::File fixturesFolder();

// The command line that runs a stand-in X client of tests/scripts (Python with libX11 alone) with
// the arguments, on the system's own interpreter where there is one.
juce::StringArray standInCommand(const juce::String& script, const juce::StringArray& arguments);
} // namespace svtn_test
