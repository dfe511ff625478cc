#pragma once

#include "platform/ClipboardCarrier.h"

namespace platform
{
// The desktop's clipboard, as text. Takes the CLIPBOARD selection alone (readClipboardSelection),
// so that a paste never takes an older copy from PRIMARY; an owner that does not answer holds the
// window once for a burst of presses, not once for each.
class SystemClipboardCarrier : public ClipboardCarrier
{
public:
    void setText(const juce::String& text) override;
    juce::String getText() override;
};
} // namespace platform
