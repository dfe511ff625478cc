#include "platform/SystemClipboardCarrier.h"

#include "base/Utf8Text.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
void SystemClipboardCarrier::setText(const juce::String& text)
{
    juce::SystemClipboard::copyTextToClipboard(text);
}

juce::String SystemClipboardCarrier::getText()
{
    // The framework copies another program's UTF-8 into the string unchecked.
    return data::utf8::validOrEmpty(juce::SystemClipboard::getTextFromClipboard());
}
} // namespace platform
