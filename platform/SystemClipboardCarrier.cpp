#include "platform/SystemClipboardCarrier.h"

#include "platform/X11ClipboardReader.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
namespace
{
// As long as the framework's read once waited for an answer in the CLIPBOARD selection (it then
// asked once more, for another type, and the same again for PRIMARY).
constexpr int longestWaitMs = 400;

// The owner that let the last read wait in vain, until the message loop turns to posted messages.
// The loop hands over every input event that arrived before then first, so the presses that came
// while that read waited find it here and do not wait once more each.
unsigned long silentOwner = 0;
} // namespace

void SystemClipboardCarrier::setText(const juce::String& text)
{
    juce::SystemClipboard::copyTextToClipboard(text);
}

juce::String SystemClipboardCarrier::getText()
{
    auto reading = readClipboardSelection(longestWaitMs, silentOwner);
    if (reading.silentOwner != 0)
    {
        if (silentOwner == 0)
            juce::MessageManager::callAsync([] { silentOwner = 0; });
        silentOwner = reading.silentOwner;
    }
    return reading.text;
}
} // namespace platform
