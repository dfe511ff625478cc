#include "app/PreferencesData.h"

#include "data/XmlSupport.h"
#include "platform/UserConfigFolder.h"

namespace x52718_preferences
{
PreferencesData::PreferencesData()
{
    const auto file = getPreferencesFile();
    if (file.getFullPathName().isNotEmpty() && file.existsAsFile())
        root = data::xml::parseDocument(file);

    // A missing, unreadable or malformed file gives an empty document; the next save replaces it.
    if (root == nullptr)
        root = std::make_unique<juce::XmlElement>(rootElementName);
}

PreferencesData::~PreferencesData()
{
    save();
}

juce::File PreferencesData::getPreferencesFile()
{
    const auto folder = platform::getUserConfigFolder()
                            .getChildFile("Preferences")
                            .getChildFile(folderName);
    if (! folder.isDirectory())
        folder.createDirectory();
    return folder.getChildFile(fileName);
}

const juce::XmlElement* PreferencesData::findKey(const juce::String& key) const
{
    return data::xml::getChildIgnoreCase(*root, key);
}

bool PreferencesData::hasValue(const juce::String& key) const
{
    const auto* element = findKey(key);
    return element != nullptr && element->hasAttribute(valueAttributeName);
}

juce::String PreferencesData::getString(const juce::String& key) const
{
    if (const auto* element = findKey(key))
        return element->getStringAttribute(valueAttributeName);
    return {};
}

int PreferencesData::getInt(const juce::String& key, int defaultValue) const
{
    if (! hasValue(key))
        return defaultValue;
    return data::xml::atoiRule(getString(key));
}

bool PreferencesData::getBool(const juce::String& key, bool defaultValue) const
{
    if (! hasValue(key))
        return defaultValue;
    const auto first = getString(key).trimStart()[0];
    return first == 'T' || first == 't' || first == 'Y' || first == 'y' || first == '1';
}

void PreferencesData::setString(const juce::String& key, const juce::String& value)
{
    auto* element = data::xml::getChildIgnoreCase(*root, key);
    if (element == nullptr)
        element = root->createNewChildElement(key);
    element->setAttribute(valueAttributeName, value);
}

void PreferencesData::setInt(const juce::String& key, int value)
{
    setString(key, juce::String(value));
}

void PreferencesData::setBool(const juce::String& key, bool value)
{
    setString(key, value ? "1" : "0");
}

void PreferencesData::setDefaultString(const juce::String& key, const juce::String& value)
{
    if (findKey(key) == nullptr)
        setString(key, value);
}

void PreferencesData::setDefaultInt(const juce::String& key, int value)
{
    if (findKey(key) == nullptr)
        setInt(key, value);
}

void PreferencesData::setDefaultBool(const juce::String& key, bool value)
{
    if (findKey(key) == nullptr)
        setBool(key, value);
}

void PreferencesData::save()
{
    const auto file = getPreferencesFile();
    if (file.getFullPathName().isEmpty())
        return;

    juce::MemoryBlock bytes;
    data::xml::writeDocument(*root, bytes);

    // Written beside the target and moved over it, so a failed write leaves the old file whole.
    juce::TemporaryFile temporary(file);
    if (temporary.getFile().replaceWithData(bytes.getData(), bytes.getSize()))
        temporary.overwriteTargetFileWithTemporary();
}
} // namespace x52718_preferences
