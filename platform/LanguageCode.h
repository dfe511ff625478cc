#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// The user's language code: the leading letters of LC_ALL, else LC_MESSAGES, else LANG, in lower
// case ("ja_JP.UTF-8" gives "ja"). Empty when none of them is set.
// (juce::SystemStats::getUserLanguage gives language names, not codes, on Linux.)
juce::String getLanguageCode();
} // namespace platform
