/*
 * Turns a result code into the resource keys of its status and detail texts, through a table
 * indexed by the code. It then looks those keys up in CQVWResource to get the translated texts.
 * Codes outside the table give empty keys, and an empty key gives empty text without any lookup.
 */
#include "midi/MidiCommunicationError.h"

#include "data/CQVWResource.h"

namespace x52718_midi
{
namespace
{
// One table row: the resource keys of a code's status and detail texts.
struct ErrorTextKeys
{
    const char* status;
    const char* detail;
};

// Indexed by code; the cancel code has one key for both texts.
constexpr ErrorTextKeys errorTextKeys[] = {
    { "MidiCommunicationNoError", "MidiCommunicationNoErrorDetail" },
    { "MidiCommunicationCanceled", "MidiCommunicationCanceled" },
    { "MidiCommunicationErrorFailedToOpenDialog", "MidiCommunicationErrorFailedToOpenDialogDetail" },
    { "MidiCommunicationErrorTimeout", "MidiCommunicationErrorTimeoutDetail" },
    { "MidiCommunicationErrorTargetDevice", "MidiCommunicationErrorTargetDeviceDetail" },
    { "MidiCommunicationErrorReceiveNakOnReceive", "MidiCommunicationErrorReceiveNakOnReceiveDetail" },
    { "MidiCommunicationErrorReceiveNakOnWrite", "MidiCommunicationErrorReceiveNakOnWriteDetail" },
    { "MidiCommunicationErrorReceiveWriteError", "MidiCommunicationErrorReceiveWriteErrorDetail" },
    { "MidiCommunicationErrorMessageBroken", "MidiCommunicationErrorMessageBrokenDetail" },
    { "MidiCommunicationErrorTwoInstruments", "MidiCommunicationErrorTwoInstrumentsDetail" },
};

const ErrorTextKeys* keysOf(int code)
{
    // Rows must stay in enum order from 0 up: code 9 reads the TwoInstruments row, while -1 or 10
    // give nullptr.
    if (code < 0 || code >= (int) std::size(errorTextKeys))
        return nullptr;
    return &errorTextKeys[code];
}
} // namespace

juce::String getErrorTextKey(int code)
{
    const auto* keys = keysOf(code);
    return keys != nullptr ? juce::String(keys->status) : juce::String();
}

juce::String getErrorDetailTextKey(int code)
{
    const auto* keys = keysOf(code);
    return keys != nullptr ? juce::String(keys->detail) : juce::String();
}

juce::String getErrorText(int code)
{
    const auto key = getErrorTextKey(code);
    // An empty key short-circuits, so unknown codes never reach the resource store.
    return key.isEmpty() ? juce::String() : CQVWResource::getString(key);
}

juce::String getErrorDetailText(int code)
{
    const auto key = getErrorDetailTextKey(code);
    return key.isEmpty() ? juce::String() : CQVWResource::getString(key);
}
} // namespace x52718_midi
