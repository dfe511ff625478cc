#include <juce_events/juce_events.h>

namespace
{
// These tests open real windows. The framework treats a process as the application when an
// application factory is registered; only then does it ignore the X errors that a bare X server
// without a window manager raises for window-manager atoms (as the shipped application does).
// The factory is never called: the tests build the objects they need themselves.
const bool runAsStandaloneApplication = [] {
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    return true;
}();
} // namespace
