#include "platform/SystemClipboardCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
void SystemClipboardCarrier::setText(const juce::String& text)
{
    juce::SystemClipboard::copyTextToClipboard(text);
}

juce::String SystemClipboardCarrier::getText()
{
    return juce::SystemClipboard::getTextFromClipboard();
}
} // namespace platform
