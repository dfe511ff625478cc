#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// Where the program clipboard's text goes: the system clipboard in the application, an in-memory
// carrier in tests. Message thread only.
class ClipboardCarrier
{
public:
    virtual ~ClipboardCarrier() = default;

    virtual void setText(const juce::String& text) = 0;
    virtual juce::String getText() = 0;

    // The carrier in use: the one installed last, else the system clipboard.
    static ClipboardCarrier& current();

    // Installs a carrier (not owned; null restores the system clipboard); returns the previous
    // one, or null when that was the system clipboard.
    static ClipboardCarrier* install(ClipboardCarrier* carrier);
};
} // namespace platform
