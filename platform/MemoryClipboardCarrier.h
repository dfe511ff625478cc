#pragma once

#include "platform/ClipboardCarrier.h"

namespace platform
{
// A clipboard held in memory, for tests. Installs itself for its lifetime and puts the previous
// carrier back when it is destroyed.
class MemoryClipboardCarrier : public ClipboardCarrier
{
public:
    MemoryClipboardCarrier();
    ~MemoryClipboardCarrier() override;

    void setText(const juce::String& newText) override { text = newText; }
    juce::String getText() override { return text; }

private:
    juce::String text;
    ClipboardCarrier* previous = nullptr;
};
} // namespace platform
