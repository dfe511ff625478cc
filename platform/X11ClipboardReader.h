#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// What one read of the desktop's CLIPBOARD selection gave.
struct ClipboardReading
{
    // The owner's text; empty when there is no owner or it gave nothing usable.
    juce::String text;
    // The owner's window when it did not answer within the wait; otherwise 0.
    unsigned long silentOwner = 0;
};

// Reads the CLIPBOARD selection as UTF-8 text, and never PRIMARY (the framework's own read falls
// back to PRIMARY, where the text selected or copied long before may still be). The request goes
// out on an X connection of its own, so that nothing of the framework's event stream is taken or
// held back, and a late answer arrives after that connection, with its requestor window, has gone.
// Waits at most longestWaitMs for the owner, and not at all for the window ownerNotToWaitFor.
// Another program's answer is outside input: one in increments (INCR), over 1,000,000 bytes (no
// more than the framework serves), of another type or not UTF-8 reads as nothing. When this
// process owns CLIPBOARD its own text is taken without a request. Message thread only.
ClipboardReading readClipboardSelection(int longestWaitMs, unsigned long ownerNotToWaitFor);
} // namespace platform
