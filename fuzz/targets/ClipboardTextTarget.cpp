#include "app/CQVWClipboard.h"
#include "data/ProgramData.h"
#include "fuzz/FuzzTargets.h"
#include "platform/MemoryClipboardCarrier.h"

// Text on the clipboard as another program may leave it: any bytes, copied into the string
// unchecked the way the framework does; what reads as a program container is deserialized.
int fuzz::clipboardText(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto* text = reinterpret_cast<const char*>(data);
    platform::MemoryClipboardCarrier carrier;
    carrier.setText(juce::String(juce::CharPointer_UTF8(text), juce::CharPointer_UTF8(text + size)));
    juce::MemoryBlock bytes;
    if (CQVWClipboard().getData("x52718_ProgramData", bytes))
    {
        x52718_data::ProgramData program;
        program.deserialize(data::SerializedData(bytes));
    }
    return 0;
}
