#pragma once

#include "platform/ClipboardCarrier.h"

namespace platform
{
// The desktop's clipboard, as text.
class SystemClipboardCarrier : public ClipboardCarrier
{
public:
    void setText(const juce::String& text) override;
    juce::String getText() override;
};
} // namespace platform
