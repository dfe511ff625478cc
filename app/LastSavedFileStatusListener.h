#pragma once

#include <juce_core/juce_core.h>

namespace application
{
// Told after the current library file changed; the file passed in is the stored one.
// Called on the message thread.
class LastSavedFileStatusListener
{
public:
    virtual void lastSavedFileStatusChanged(const juce::File& file) = 0;
    virtual ~LastSavedFileStatusListener() = default;
};
} // namespace application
