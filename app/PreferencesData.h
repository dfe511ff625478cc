#pragma once

#include "base/Singleton.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <string>

namespace x52718_preferences
{
// The application's configuration store: one XML document, one child element per key whose
// "Value" attribute holds the value as text. Read once when first used, changed in memory, and
// written back by save() and when the store is deleted at shutdown. Keys match without regard to
// letter case; the first matching element wins. Message thread only.
class PreferencesData : public Singleton<PreferencesData>, public juce::DeletedAtShutdown
{
public:
    static constexpr const char* fileName = "PreferencesData.xml";
    static constexpr const char* folderName = "VELK sorvatone Patch Archive";
    static constexpr const char* rootElementName = "PreferencesData";
    static constexpr const char* valueAttributeName = "Value";

    PreferencesData();
    ~PreferencesData() override;

    juce::String getString(const juce::String& key) const;
    int getInt(const juce::String& key, int defaultValue) const;
    bool getBool(const juce::String& key, bool defaultValue) const;

    void setString(const juce::String& key, const juce::String& value);
    void setInt(const juce::String& key, int value);
    void setBool(const juce::String& key, bool value);

    // Each sets the value only when the key has no element at all.
    void setDefaultString(const juce::String& key, const juce::String& value);
    void setDefaultInt(const juce::String& key, int value);
    void setDefaultBool(const juce::String& key, bool value);

    // Writes the document; a failed write leaves the old file as it was and is otherwise ignored:
    // the values live on in memory.
    void save();

    // <$XDG_CONFIG_HOME or ~/.config>/Preferences/VELK sorvatone Patch Archive/PreferencesData.xml; creates
    // the folder when it is missing. The default File when that folder cannot be named (its name
    // is not UTF-8): the settings then live in memory only.
    static juce::File getPreferencesFile();

    // True when the file was there but could not be read: the settings that could still be picked
    // out of it were kept, the others start from defaults.
    bool wasReset() const noexcept { return reset; }

    // The copy of the unreadable file that this start kept beside it (named as the file with
    // ".damaged", or ".damaged-2" and on beside earlier copies, which are never replaced); the
    // default File when none was kept: for a file with nothing in it, one that is no regular file
    // (a FIFO) or cannot be read, or when no copy could be written.
    const juce::File& damagedCopy() const noexcept { return keptCopy; }

    // The settings that can be picked out of a damaged document: each element named after one
    // of the application's keys (without regard to case) with a "Value" attribute whose start tag
    // is whole, the first of a key winning, in a document of this store's form; nothing from a
    // document that declares entities. Other names are dropped. Takes time in proportion to the
    // text's length.
    static std::unique_ptr<juce::XmlElement> salvage(const std::string& text);

private:
    const juce::XmlElement* findKey(const juce::String& key) const;
    bool hasValue(const juce::String& key) const;

    std::unique_ptr<juce::XmlElement> root;
    bool reset = false;
    juce::File keptCopy;
};
} // namespace x52718_preferences
