/*
 * Builds the filtered name one character at a time. Accepted characters are copied, and every
 * other character becomes a space counted in replaced, so text keeps the typed length and
 * isRefused can compare the two.
 */
#include "ui/program/ProgramNameFilter.h"

namespace ui
{
namespace
{
bool isAccepted(juce::juce_wchar c)
{
    static const juce::String punctuation { "!?#$%&'()*+,-./:;<=>@" };
    return c == ' ' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
           || punctuation.containsChar(c);
}
} // namespace

ProgramNameFilter::ProgramNameFilter(const juce::String& typed)
{
    for (auto p = typed.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (isAccepted(c))
            text += juce::String::charToString(c);
        else
        {
            text += " ";
            ++replaced;
        }
    }
}
} // namespace ui
