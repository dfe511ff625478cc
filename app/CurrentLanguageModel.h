#pragma once

#include "base/Singleton.h"

#include <juce_events/juce_events.h>

namespace x52718_application
{
// The user-interface language and the typeface the framework's own widgets use. Written once by
// start-up.
class CurrentLanguageModel : public Singleton<CurrentLanguageModel>, public juce::DeletedAtShutdown
{
public:
    CurrentLanguageModel() = default;

    juce::int32 language = 0; // 1 Japanese (where an installed font can draw it), 0 otherwise
    juce::String defaultTypefaceName;
};
} // namespace x52718_application
