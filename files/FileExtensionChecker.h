#pragma once

#include <juce_core/juce_core.h>

namespace file
{
// Forces an extension onto a file name chosen in a file dialog.
class FileExtensionChecker
{
public:
    // "svtnlib" and ".svtnlib" give the same checker.
    explicit FileExtensionChecker(const juce::String& extension);
    virtual ~FileExtensionChecker() = default;

    // The chosen file's folder and name, the part from its last "." replaced by the extension.
    juce::File applyTo(const juce::File& chosen) const;

    juce::String extension;
};
} // namespace file
