/*
 * Loads the localised text document into a heap buffer and parses it once into root, which getText
 * then searches by key. The default constructor calls readResourceFile twice: first with no buffer
 * to learn the full size, then to copy that many bytes. The other constructor copies the caller's
 * bytes instead. Both hand the byte count to parse. The Japanese font check is module state set
 * through setJapaneseFontCheck and read on every readResourceFile call.
 */
#include "data/CQVWResource.h"

#include "data/XmlSupport.h"
#include "platform/LanguageCode.h"

#include <cstring>

#if SVTN_HAS_BINARY_DATA
#include "SvtnBinaryData.h"
#endif

namespace
{
constexpr const char* resourceName = "LocalizableStrings";
constexpr const char* resourceType = "xml";
constexpr const char* fallbackLanguage = "en";

// Stays null until setJapaneseFontCheck runs; while null, readResourceFile falls back from "ja" to
// English.
bool (*japaneseFontCheck)() = nullptr;

// The embedded copy of a resource for one language, e.g. "LocalizableStrings_en.xml".
const char* findEmbedded(const juce::String& name, const juce::String& language,
                         const juce::String& type, int& size)
{
    size = 0;
#if SVTN_HAS_BINARY_DATA
    // juce_add_binary_data names a file's data after its file name, '.' replaced by '_'.
    const auto symbol = name + "_" + language + "_" + type;
    // For example, "LocalizableStrings", "en" and "xml" give the symbol
    // "LocalizableStrings_en_xml".
    return SvtnBinaryData::getNamedResource(symbol.toRawUTF8(), size);
#else
    juce::ignoreUnused(name, language, type);
    return nullptr;
#endif
}
} // namespace

CQVWResource::CQVWResource()
{
    int size = -1;
    // A size query only: with a null buffer, nothing is copied and size becomes the full size, or
    // -1 when no copy exists. That leaves root null, so every text is empty.
    readResourceFile(resourceName, resourceType, nullptr, 0, &size);
    if (size < 1)
        return;

    // bufferCapacity is still 0 in a new object, so this always allocates the full size here.
    if (bufferCapacity < size)
    {
        fileBuffer.free();
        fileBuffer.malloc((size_t) size);
        bufferCapacity = size;
    }
    parse(readResourceFile(resourceName, resourceType, fileBuffer.get(), bufferCapacity));
}

CQVWResource::CQVWResource(const juce::MemoryBlock& resourceBytes)
{
    // parse and bufferCapacity take int, so a larger block keeps only its first INT_MAX bytes.
    const auto size = (int) juce::jmin(resourceBytes.getSize(), (size_t) std::numeric_limits<int>::max());
    if (size < 1)
        return;

    fileBuffer.malloc((size_t) size);
    bufferCapacity = size;
    std::memcpy(fileBuffer.get(), resourceBytes.getData(), (size_t) size);
    parse(size);
}

void CQVWResource::parse(int numBytes)
{
    // An empty resource, or one starting with a zero byte, holds no texts.
    if (numBytes < 1 || fileBuffer.get()[0] == 0)
        return;
    root = data::xml::parseDocument(fileBuffer.get(), (size_t) numBytes);
}

juce::String CQVWResource::getString(const juce::String& key)
{
    return getInstance()->getText(key);
}

juce::String CQVWResource::getText(const juce::String& key) const
{
    if (root == nullptr)
        return {};
    if (const auto* element = data::xml::getChildIgnoreCase(*root, key))
        return element->getStringAttribute("Text");
    return {};
}

void CQVWResource::setJapaneseFontCheck(bool (*check)()) noexcept
{
    japaneseFontCheck = check;
}

int CQVWResource::readResourceFile(const juce::String& name, const juce::String& type,
                                   void* buffer, int bufferSize, int* sizeResult)
{
    int size = 0;
    const char* data = nullptr;

    // Lookup order is the user's language, then "en". An empty code skips straight to "en".
    auto language = platform::getLanguageCode();
    // Japanese texts only where a font can draw them (see getInterfaceLanguage).
    if (language == "ja" && (japaneseFontCheck == nullptr || ! japaneseFontCheck()))
        language = fallbackLanguage;
    if (language.isNotEmpty())
        data = findEmbedded(name, language, type, size);
    if (data == nullptr)
        data = findEmbedded(name, fallbackLanguage, type, size);

    if (sizeResult != nullptr)
        *sizeResult = data != nullptr ? size : -1;
    if (data == nullptr || buffer == nullptr || bufferSize <= 0 || size <= 0)
        return 0;

    // For a 5000-byte resource and a 4096-byte buffer, this copies and returns 4096.
    const int count = juce::jmin(size, bufferSize);
    std::memcpy(buffer, data, (size_t) count);
    return count;
}
