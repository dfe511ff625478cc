#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <functional>

namespace svtn_test
{
// Runs the message loop until the condition holds or the bound passes; returns the condition.
bool runMessageLoopUntil(const std::function<bool()>& condition, int timeoutMs = 2000);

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

// The folder of checked-in fixtures (tests/fixtures).
juce::File fixturesFolder();
} // namespace svtn_test
