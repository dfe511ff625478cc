#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

namespace platform
{
// A variable of the process's environment, read when made. Every value the application reads
// from its environment is read here, and its bytes become text only through the checked decoder:
// a value that is not UTF-8 is no text, and the caller says what that means (most take it as
// unset).
class EnvironmentValue
{
public:
    explicit EnvironmentValue(const char* name);

    // Set, whatever its bytes (an empty value is set).
    bool isSet() const { return bytes.has_value(); }
    // Set and UTF-8.
    bool isText() const { return text.has_value(); }
    // The value when it is text; otherwise empty.
    juce::String textOrEmpty() const { return text.value_or(juce::String()); }
    // The value for a message, bytes that are not UTF-8 escaped as \xHH.
    juce::String shown() const;
    // The entries of a list such as PATH, split at the separator: each that is UTF-8, in order,
    // so that one folder with another encoding's name leaves the others usable.
    juce::StringArray textEntries(char separator) const;
    // An absolute folder, as the base directory variables name one: none (nullopt) when unset or
    // relative, which the convention says to ignore. Its ".." goes up from where the links before
    // it lead (platform::resolveFolderName). An invalid File, rather than another folder, when its
    // name is not UTF-8, which no File can name, or a ".." in it leads from no folder.
    std::optional<juce::File> absoluteFolder() const;

private:
    std::optional<std::string> bytes;
    std::optional<juce::String> text;
};
} // namespace platform
