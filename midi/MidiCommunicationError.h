#pragma once

#include <juce_core/juce_core.h>

// The result of every exchange with the instrument; 0 alone means success.
namespace MidiCommunicationError
{
enum Code : int
{
    NoError = 0,
    Canceled = 1,
    FailedToOpenDialog = 2,
    Timeout = 3,
    TargetDevice = 4,
    ReceiveNakOnReceive = 5,
    ReceiveNakOnWrite = 6,
    ReceiveWriteError = 7,
    MessageBroken = 8,
    // Two instruments answered the identity request on the same global channel.
    TwoInstruments = 9
};
} // namespace MidiCommunicationError

namespace x52718_midi
{
// The message keys of a code's status and detail texts; both empty for an unknown code.
juce::String getErrorTextKey(int code);
juce::String getErrorDetailTextKey(int code);

// The translated texts of those keys; empty for an unknown code.
juce::String getErrorText(int code);
juce::String getErrorDetailText(int code);
} // namespace x52718_midi
