#pragma once

#include "base/Singleton.h"

#include <juce_core/juce_core.h>

// Puts typed bytes on the clipboard and takes them back. The desktop clipboard carries text, so
// the bytes travel as a line naming the type followed by the bytes in base64. Whatever is on the
// clipboard is outside input: text of another form, another type or broken base64 reads as
// "nothing of this type". Used as a local object by the program commands; message thread only.
class CQVWClipboard : public Singleton<CQVWClipboard>
{
public:
    CQVWClipboard() = default;
    ~CQVWClipboard() override = default;

    // Replaces the clipboard's contents with the bytes under the type.
    void setData(const juce::String& type, const void* bytes, size_t numBytes);

    // False, with the block unchanged, when the clipboard holds nothing of the type; otherwise
    // fills the block with the stored bytes.
    bool getData(const juce::String& type, juce::MemoryBlock& out);
};
