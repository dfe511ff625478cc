#pragma once

#include <juce_core/juce_core.h>

// Bytes from outside (files, the clipboard, other processes) become text only when they are
// well-formed UTF-8. The framework copies UTF-8 into a string unchecked and its character
// stepping skips a fixed number of bytes after a lead byte, so a malformed or cut-off sequence
// lets it walk past the end of the string.
namespace data::utf8
{
// Shortest-form sequences of code points up to U+10FFFF, no surrogates, none cut off.
bool isValid(const void* bytes, size_t size);

// The bytes up to the first zero byte (or the end) as text; false, leaving text unchanged, when
// they are not valid UTF-8.
bool decode(const void* bytes, size_t size, juce::String& text);

// A string that may hold bytes put there unchecked: its text when valid, otherwise empty.
juce::String validOrEmpty(const juce::String& text);

// Bytes that may not be UTF-8 (a file name from another system, say) in a form to show the user:
// well-formed sequences as they are, every other byte, zeros and other control characters
// included, as \xHH (so "caf\xE9.svtnlib" for a Latin-1 name).
juce::String readable(const void* bytes, size_t size);
} // namespace data::utf8
