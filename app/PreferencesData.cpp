#include "app/PreferencesData.h"

#include "base/Utf8Text.h"
#include "data/XmlSupport.h"
#include "platform/RegularFile.h"
#include "platform/UserConfigFolder.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace x52718_preferences
{
namespace
{
// A preferences file is a few kilobytes; a larger one is not searched further.
constexpr juce::int64 salvageLimit = 1024 * 1024;

// The five named entities and character references; anything else stays as it stands.
juce::String unescaped(const std::string& text)
{
    juce::String result;
    std::string::size_type done = 0;
    for (auto i = text.find('&'); i != std::string::npos; i = text.find('&', i + 1))
    {
        const auto end = text.find(';', i);
        if (end == std::string::npos || end - i > 10)
            continue;
        const auto name = text.substr(i + 1, end - i - 1);
        long replacement = 0;
        if (name == "amp") replacement = '&';
        else if (name == "lt") replacement = '<';
        else if (name == "gt") replacement = '>';
        else if (name == "quot") replacement = '"';
        else if (name == "apos") replacement = '\'';
        else if (name.size() > 2 && name[0] == '#' && name[1] == 'x') replacement = std::strtol(name.c_str() + 2, nullptr, 16);
        else if (name.size() > 1 && name[0] == '#') replacement = std::strtol(name.c_str() + 1, nullptr, 10);
        if (replacement <= 0 || replacement > 0x10ffff)
            continue;
        result << juce::String::fromUTF8(text.data() + done, (int) (i - done))
               << juce::String::charToString((juce::juce_wchar) replacement);
        done = end + 1;
        i = end;
    }
    return result + juce::String::fromUTF8(text.data() + done, (int) (text.size() - done));
}

bool isNameStart(juce::juce_wchar c)
{
    return juce::CharacterFunctions::isLetter(c) || c == '_';
}

bool isNameCharacter(juce::juce_wchar c)
{
    return juce::CharacterFunctions::isLetterOrDigit(c) || c == '_' || c == '-' || c == '.';
}
} // namespace

PreferencesData::PreferencesData()
{
    const auto file = getPreferencesFile();
    if (file.getFullPathName().isNotEmpty() && file.existsAsFile())
    {
        root = data::xml::parseDocument(file);
        if (root == nullptr)
        {
            // Kept for the user, and whatever can still be read of it is kept too; the next save
            // writes a whole file again. Only a regular file is read, and only so far: a FIFO
            // or a device in its place is left alone.
            reset = true;
            juce::MemoryBlock bytes;
            switch (platform::readRegularFile(file, (size_t) salvageLimit, bytes))
            {
                case platform::FileRead::read:
                {
                    getDamagedCopyFile().replaceWithData(bytes.getData(), bytes.getSize());
                    root = salvage(std::string(static_cast<const char*>(bytes.getData()), bytes.getSize()));
                    break;
                }
                case platform::FileRead::tooLarge: file.copyFileTo(getDamagedCopyFile()); break;
                case platform::FileRead::notReadable: break;
            }
        }
    }

    // A missing file gives an empty document; the next save writes it.
    if (root == nullptr)
        root = std::make_unique<juce::XmlElement>(rootElementName);
}

std::unique_ptr<juce::XmlElement> PreferencesData::salvage(const std::string& text)
{
    auto salvaged = std::make_unique<juce::XmlElement>(rootElementName);
    // A document that declares entities was not written by this store; nothing of it is taken.
    if (text.find("<!DOCTYPE") != std::string::npos || text.find("<!ENTITY") != std::string::npos)
        return salvaged;

    // Worked on as bytes, which need not all be text: names and markup are ASCII, and a value is
    // taken whole when it is UTF-8 text.
    const std::string valueName = valueAttributeName;
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    for (auto start = text.find('<'); start != std::string::npos; start = text.find('<', start + 1))
    {
        auto i = start + 1;
        if (i >= text.size() || ! isNameStart((juce::juce_wchar) (unsigned char) text[i]))
            continue;
        while (i < text.size() && isNameCharacter((juce::juce_wchar) (unsigned char) text[i]))
            ++i;
        const auto name = text.substr(start + 1, i - start - 1);
        if (std::any_of(name.begin(), name.end(), [](char c) { return (unsigned char) c >= 0x80; }))
            continue;
        const auto close = text.find('>', i);
        const auto nextOpen = text.find('<', i);
        if (name == rootElementName || close == std::string::npos || nextOpen < close)
            continue;

        // The Value attribute of this start tag, with either quote.
        const auto tag = text.substr(i, close - i);
        std::string::size_type attribute = std::string::npos;
        for (auto from = tag.find(valueName); from != std::string::npos; from = tag.find(valueName, from + 1))
        {
            auto after = from + valueName.size();
            while (after < tag.size() && isSpace(tag[after]))
                ++after;
            if (from > 0 && isSpace(tag[from - 1]) && after < tag.size() && tag[after] == '=')
            {
                attribute = after + 1;
                break;
            }
        }
        if (attribute == std::string::npos)
            continue;
        while (attribute < tag.size() && isSpace(tag[attribute]))
            ++attribute;
        if (attribute >= tag.size() || (tag[attribute] != '"' && tag[attribute] != '\''))
            continue;
        const auto end = tag.find(tag[attribute], attribute + 1);
        const auto key = juce::String::fromUTF8(name.c_str());
        if (end == std::string::npos || data::xml::getChildIgnoreCase(*salvaged, key) != nullptr)
            continue;
        const auto value = tag.substr(attribute + 1, end - attribute - 1);
        if (juce::String decoded; ! data::utf8::decode(value.data(), value.size(), decoded))
            continue;
        salvaged->createNewChildElement(key)->setAttribute(valueAttributeName,
                                                           unescaped(value));
    }
    return salvaged;
}

juce::File PreferencesData::getDamagedCopyFile()
{
    return getPreferencesFile().getSiblingFile(juce::String(fileName) + ".damaged");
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
