#include "app/CQVWClipboard.h"

#include "base/Utf8Text.h"
#include "platform/ClipboardCarrier.h"

void CQVWClipboard::setData(const juce::String& type, const void* bytes, size_t numBytes)
{
    const auto payload = numBytes > 0 ? juce::Base64::toBase64(bytes, numBytes) : juce::String();
    platform::ClipboardCarrier::current().setText(type + "\n" + payload + "\n");
}

bool CQVWClipboard::getData(const juce::String& type, juce::MemoryBlock& out)
{
    // Another program's text may hold bytes that are not UTF-8; they are never walked.
    const auto text = data::utf8::validOrEmpty(platform::ClipboardCarrier::current().getText());

    const int lineEnd = text.indexOfChar('\n');
    if (lineEnd < 0)
        return false;
    if (text.substring(0, lineEnd).trimCharactersAtEnd("\r") != type)
        return false;

    const auto payload = text.substring(lineEnd + 1).trim();
    juce::MemoryOutputStream decoded;
    // Only the form setData writes is accepted; the decoder alone lets odd padding through.
    if (! juce::Base64::convertFromBase64(decoded, payload)
        || juce::Base64::toBase64(decoded.getData(), decoded.getDataSize()) != payload)
        return false;

    out = decoded.getMemoryBlock();
    return true;
}
