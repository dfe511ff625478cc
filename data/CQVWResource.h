#pragma once

#include "base/Singleton.h"

#include <juce_events/juce_events.h>

#include <memory>

// The localised texts of the application. Reads the resource "LocalizableStrings" of type "xml"
// once, in the copy for the user's language (English when there is none, and for Japanese when
// no installed font can draw it), and answers texts by message key. Each child element of the
// document's root is one text: its name is the key, its attribute "Text" the text. A missing key
// gives an empty text, never the key.
//
// After construction the document is only read, so getString may also be called from the
// communication threads once start-up has created the object.
class CQVWResource : public Singleton<CQVWResource>, public juce::DeletedAtShutdown
{
public:
    CQVWResource();

    // Texts from the given resource bytes instead of the embedded resource.
    explicit CQVWResource(const juce::MemoryBlock& resourceBytes);

    // The text for the key from the application's instance (created on first use).
    static juce::String getString(const juce::String& key);

    // The text for the key from this instance: the first element whose name matches the key
    // without regard to letter case; empty when there is none or it has no "Text" attribute.
    juce::String getText(const juce::String& key) const;

    // Copies up to bufferSize bytes of the named resource into buffer (none when buffer is null)
    // and returns the number copied. sizeResult, when given, receives the resource's full size,
    // or -1 when there is no such resource. The copy for the user's language is preferred.
    static int readResourceFile(const juce::String& name, const juce::String& type,
                                void* buffer, int bufferSize, int* sizeResult = nullptr);

    // Whether an installed font can draw Japanese. Only the window layer can tell; it hands the
    // test in (ui/window/InterfaceLanguage.cpp). Without it the texts stay English.
    static void setJapaneseFontCheck(bool (*check)()) noexcept;

private:
    void parse(int numBytes);

    std::unique_ptr<juce::XmlElement> root;
    juce::HeapBlock<char> fileBuffer;
    int bufferCapacity = 0;
};
