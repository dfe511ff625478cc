/*
 * Reads the whole library in a fixed order: programs, the favourites taken out of the global data,
 * the user scales, then the user octaves. Each series goes through receiveSeries with its own
 * retry counts and writes every received item straight into the destination. runOnce stops at the
 * first step that reports an error and returns that error. execute wraps runOnce in
 * runFromTheStart, so the whole sequence can begin again from the first program.
 */
#include "midi/ReceiveLibraryProcess.h"

#include "midi/GlobalDataReceiver.h"
#include "midi/MidiCommunicationError.h"
#include "midi/ProgramDataReceiver.h"
#include "midi/SysExMessages.h"
#include "midi/TuneDataReceiver.h"

namespace x52718_midi
{
namespace
{
// How often a failed request is repeated at once: programs get theirs (ProgramDataReceiver); the
// first scale 5 and every later scale 3; every octave 3.
constexpr int firstScaleRetries = 5;
constexpr int scaleRetries = 3;
constexpr int octaveRetries = 3;
} // namespace

ReceiveLibraryProcess::ReceiveLibraryProcess(x52718_data::LibraryData& destinationToFill)
    : CommunicationProcessFrame("ConnectionReceiveLibraryTitle", "CommunicationProcessReceiveLibrary", true),
      destination(destinationToFill)
{
}

int ReceiveLibraryProcess::execute()
{
    return runFromTheStart([this] { return runOnce(); });
}

int ReceiveLibraryProcess::runOnce()
{
    if (const int result = beginExchange(); result != MidiCommunicationError::NoError)
        return result;

    if (const int result = receivePrograms(); result != MidiCommunicationError::NoError)
        return result;
    // A cancel noticed here ends the run before the global data is requested.
    if (cancelRequested())
        return cancelled();
    if (const int result = receiveFavorites(); result != MidiCommunicationError::NoError)
        return result;
    if (const int result = receiveTunings<TuneKind::scale>(firstScaleRetries, scaleRetries);
        result != MidiCommunicationError::NoError)
        return result;
    // Marks the scale series complete before the octave series begins.
    setProgress(1.0f);
    if (const int result = receiveTunings<TuneKind::octave>(octaveRetries, octaveRetries);
        result != MidiCommunicationError::NoError)
        return result;
    setProgress(1.0f);
    return MidiCommunicationError::NoError;
}

int ReceiveLibraryProcess::receivePrograms()
{
    // One receiver is prepared once and reused for every number; the second lambda copies each
    // received program into index n of the destination.
    ProgramDataReceiver receiver(getMidi(), channel);
    prepareTask(receiver);
    return receiveSeries(
        x52718_data::LibraryData::programCount, ProgramDataReceiver::retries, ProgramDataReceiver::retries,
        [&](int n) { return receiver.receive(n); },
        [&](int n) { destination.programData[(size_t) n] = receiver.programData; });
}

int ReceiveLibraryProcess::receiveFavorites()
{
    GlobalDataReceiver receiver(getMidi(), channel);
    prepareTask(receiver);
    const int result = receiver.receive();
    if (result != MidiCommunicationError::NoError)
        return fail(result);

    // Each favourite slot takes one byte at favoriteOffsetInGlobalData + i, read as unsigned: byte
    // 0x85 gives 133. A slot lying beyond the received data gets 0.
    for (size_t i = 0; i < x52718_data::FavoriteData::slotCount; ++i)
    {
        const size_t offset = (size_t) SysEx::favoriteOffsetInGlobalData + i;
        destination.favoriteData.programNumbers[i] =
            offset < receiver.globalData.getSize() ? (juce::int32) (uint8_t) receiver.globalData[offset] : 0;
    }
    return result;
}

template <TuneKind kind>
int ReceiveLibraryProcess::receiveTunings(int firstRetries, int retries)
{
    TuneDataReceiver<kind> receiver(getMidi(), channel);
    prepareTask(receiver);
    // Picks the destination's scale or octave array; its size sets how many slots are asked for.
    auto& tunings = libraryTunings<kind>(destination);
    return receiveSeries(
        (int) tunings.size(), firstRetries, retries,
        [&](int n) { return receiver.receive(n); },
        [&](int n) { tunings[(size_t) n] = receiver.tuning; });
}
} // namespace x52718_midi
