#include "app/PreferencesData.h"

#include "app/PreferenceKeys.h"
#include "base/Utf8Text.h"
#include "data/XmlSupport.h"
#include "files/AtomicFileWriter.h"
#include "files/DamagedFileCopy.h"
#include "platform/RegularFile.h"
#include "platform/UserConfigFolder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

namespace x52718_preferences
{
namespace
{
// A preferences file is a few kilobytes; a larger one is not searched further.
constexpr juce::int64 salvageLimit = 1024 * 1024;

// A reference names a code point in at most this many characters after its '&', ';' included.
constexpr std::string_view::size_type longestReference = 10;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Bytes of a tag name as the salvage reads it. Bytes beyond ASCII count as part of the name, so a
// name that merely begins like a key is not taken for it.
bool isNameByte(char c)
{
    const auto byte = (unsigned char) c;
    return byte >= 0x80 || std::isalnum(byte) || c == '_' || c == '-' || c == '.' || c == ':';
}

// The row of the key a tag name stands for, without regard to ASCII letter case; -1 for a name
// the application does not use.
int keyRow(std::string_view name)
{
    static const auto keys = [] {
        std::array<std::string_view, preferenceKeys.size()> views;
        std::transform(preferenceKeys.begin(), preferenceKeys.end(), views.begin(), [](const auto& row) { return row.key; });
        return views;
    }();
    const auto sameLetter = [](char a, char b) { return std::tolower((unsigned char) a) == std::tolower((unsigned char) b); };
    for (size_t row = 0; row < keys.size(); ++row)
        if (name.size() == keys[row].size() && std::equal(name.begin(), name.end(), keys[row].begin(), sameLetter))
            return (int) row;
    return -1;
}

// The code point a reference's name (between '&' and ';') stands for: the five named entities and
// character references to text; 0 for anything else.
long referencedCharacter(std::string_view name)
{
    if (name == "amp") return '&';
    if (name == "lt") return '<';
    if (name == "gt") return '>';
    if (name == "quot") return '"';
    if (name == "apos") return '\'';
    if (name.size() < 2 || name[0] != '#')
        return 0;
    const std::string digits(name.substr(name[1] == 'x' ? 2 : 1));
    const auto code = std::strtol(digits.c_str(), nullptr, name[1] == 'x' ? 16 : 10);
    // A surrogate is not text; the next reader of the file would refuse it.
    if (code <= 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return 0;
    return code;
}

void appendUtf8(std::string& text, long code)
{
    if (code < 0x80)
        text += (char) code;
    else if (code < 0x800)
        text += { (char) (0xc0 | (code >> 6)), (char) (0x80 | (code & 0x3f)) };
    else if (code < 0x10000)
        text += { (char) (0xe0 | (code >> 12)), (char) (0x80 | ((code >> 6) & 0x3f)), (char) (0x80 | (code & 0x3f)) };
    else
        text += { (char) (0xf0 | (code >> 18)), (char) (0x80 | ((code >> 12) & 0x3f)),
                  (char) (0x80 | ((code >> 6) & 0x3f)), (char) (0x80 | (code & 0x3f)) };
}

// References replaced by what they stand for; anything else stays as it stands. One pass: the end
// of a reference is looked for among the next few bytes only.
std::string unescaped(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::string_view::size_type i = 0; i < text.size(); ++i)
    {
        if (text[i] == '&')
        {
            const auto end = text.substr(i, longestReference + 1).find(';');
            if (const auto code = end == std::string_view::npos ? 0 : referencedCharacter(text.substr(i + 1, end - 1)))
            {
                appendUtf8(result, code);
                i += end;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

// The text of the "Value" attribute in the rest of a start tag (after its name, before its '>'),
// with either quote; false when there is none or it is not closed.
bool findValue(std::string_view tag, std::string_view& value)
{
    const std::string_view name = PreferencesData::valueAttributeName;
    for (auto from = tag.find(name); from != std::string_view::npos; from = tag.find(name, from + 1))
    {
        auto i = from + name.size();
        while (i < tag.size() && isSpace(tag[i]))
            ++i;
        if (from == 0 || ! isSpace(tag[from - 1]) || i >= tag.size() || tag[i] != '=')
            continue;
        for (++i; i < tag.size() && isSpace(tag[i]);)
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\''))
            return false;
        const auto end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos)
            return false;
        value = tag.substr(i + 1, end - i - 1);
        return true;
    }
    return false;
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
            // or a device in its place is left alone. An empty file holds nothing to keep. The
            // copy never replaces an earlier one, nor writes through a link at its name.
            reset = true;
            juce::MemoryBlock bytes;
            switch (platform::readRegularFile(file, (size_t) salvageLimit, bytes))
            {
                case platform::FileRead::read:
                {
                    if (bytes.getSize() > 0)
                        keptCopy = file::DamagedFileCopy::keep(file, bytes);
                    root = salvage(std::string(static_cast<const char*>(bytes.getData()), bytes.getSize()));
                    break;
                }
                case platform::FileRead::tooLarge: keptCopy = file::DamagedFileCopy::keepUnread(file); break;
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

    // One pass over the bytes, which need not all be text: a tag is looked at only when it names a
    // key the application uses, so the document written back holds no more names than the store's
    // own, and the next start reads it. A value is taken whole when it is UTF-8 text.
    std::array<bool, preferenceKeys.size()> taken {};
    const std::string_view all(text);
    for (auto start = all.find('<'); start != std::string_view::npos; start = all.find('<', start + 1))
    {
        auto i = start + 1;
        while (i < all.size() && isNameByte(all[i]))
            ++i;
        const auto row = keyRow(all.substr(start + 1, i - start - 1));
        if (row < 0 || taken[(size_t) row])
            continue;
        // The tag must be whole: its '>' comes before any other '<'.
        const auto close = all.find_first_of("<>", i);
        std::string_view value;
        if (close == std::string_view::npos || all[close] == '<' || ! findValue(all.substr(i, close - i), value))
            continue;
        const auto bytes = unescaped(value);
        if (juce::String decoded; data::utf8::decode(bytes.data(), bytes.size(), decoded))
        {
            taken[(size_t) row] = true;
            salvaged->createNewChildElement(preferenceKeys[(size_t) row].key)->setAttribute(valueAttributeName, decoded);
        }
    }
    return salvaged;
}

PreferencesData::~PreferencesData()
{
    save();
}

juce::File PreferencesData::getPreferencesFile()
{
    const auto configFolder = platform::getUserConfigFolder();
    if (configFolder == juce::File())
        return {};
    const auto folder = configFolder.getChildFile("Preferences").getChildFile(folderName);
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

    // Written beside the target, every write checked, and renamed over it only when whole, so a
    // failed write (a full disk) leaves the old file as it was.
    file::AtomicFileWriter::write(file, bytes);
}
} // namespace x52718_preferences
