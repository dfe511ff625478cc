/*
 * Checks UTF-8 byte by byte, and uses that check to decode bytes up to a zero, to show arbitrary
 * bytes with invalid ones escaped as \xHH, and to empty strings that fail.
 */
#include "base/Utf8Text.h"

#include <cstring>

namespace data::utf8
{
bool isValid(const void* bytes, size_t size)
{
    const auto* p = static_cast<const juce::uint8*>(bytes);
    const auto* end = p + size;
    while (p < end)
    {
        const auto lead = *p++;
        if (lead < 0x80)
            continue;

        int extra;
        juce::uint32 lowest;
        if ((lead & 0xE0) == 0xC0)
            extra = 1, lowest = 0x80;
        else if ((lead & 0xF0) == 0xE0)
            extra = 2, lowest = 0x800;
        else if ((lead & 0xF8) == 0xF0)
            extra = 3, lowest = 0x10000;
        else
            return false; // a continuation byte without a lead, or a lead that no code point uses

        // A sequence cut off by the end fails here rather than reading past it.
        if (end - p < extra)
            return false;
        // Keeps the lead's payload bits: 0x3F >> 1 = 0x1F for two-byte leads, 0x0F for three, 0x07
        // for four.
        auto value = (juce::uint32) (lead & (0x3F >> extra));
        for (int i = 0; i < extra; ++i, ++p)
        {
            if ((*p & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (*p & 0x3F);
        }
        // Rejects overlong forms, e.g. C0 BC gives 0x3C, below 0x80; it also rejects code points
        // past U+10FFFF and surrogates.
        if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
    }
    return true;
}

bool decode(const void* bytes, size_t size, juce::String& text)
{
    if (bytes == nullptr || size == 0)
    {
        text.clear();
        return true;
    }
    const auto* zero = std::memchr(bytes, 0, size);
    const auto length = zero != nullptr ? (size_t) (static_cast<const char*>(zero) - static_cast<const char*>(bytes)) : size;
    // Only the bytes before the first zero are checked and converted, and their length must fit
    // the int that fromUTF8 takes.
    if (length > (size_t) std::numeric_limits<int>::max() || ! isValid(bytes, length))
        return false;
    text = juce::String::fromUTF8(static_cast<const char*>(bytes), (int) length);
    return true;
}

juce::String readable(const void* bytes, size_t size)
{
    static const char hexDigits[] = "0123456789ABCDEF";
    std::string shown;
    const auto* p = static_cast<const juce::uint8*>(bytes);
    const auto* end = p + (bytes != nullptr ? size : 0);
    while (p < end)
    {
        const auto lead = *p;
        const int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
        if (length == 1 && lead >= 0x20 && lead != 0x7F)
        {
            shown += (char) lead;
            ++p;
        }
        else if (length > 1 && end - p >= length && isValid(p, (size_t) length))
        {
            shown.append(reinterpret_cast<const char*>(p), (size_t) length);
            p += length;
        }
        else
        {
            // Reached by control bytes, DEL, stray continuation or lead bytes, and sequences that
            // fail isValid or run past the end. For example, a trailing E2 82 shows as \xE2\x82.
            shown += "\\x";
            shown += hexDigits[lead >> 4];
            shown += hexDigits[lead & 0x0F];
            ++p;
        }
    }
    return juce::String::fromUTF8(shown.data(), (int) shown.size());
}

juce::String validOrEmpty(const juce::String& text)
{
    // The raw bytes up to the terminator are safe to measure: only stepping by character is not.
    const auto* raw = text.toRawUTF8();
    return isValid(raw, std::strlen(raw)) ? text : juce::String();
}
} // namespace data::utf8
