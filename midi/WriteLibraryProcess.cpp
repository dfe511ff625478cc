#include "midi/WriteLibraryProcess.h"

#include "midi/GlobalDataReceiver.h"
#include "midi/GlobalDataTransmitter.h"
#include "midi/MidiCommunicationError.h"
#include "midi/ProgramDataTransmitter.h"
#include "midi/SysExMessages.h"
#include "midi/TuneDataTransmitter.h"

namespace x52718_midi
{
WriteLibraryProcess::WriteLibraryProcess(const x52718_data::LibraryData& sourceToWrite)
    : CommunicationProcessFrame("ConnectionWriteLibraryTitle", "CommunicationProcessWriteLibrary", true),
      source(sourceToWrite)
{
}

int WriteLibraryProcess::execute()
{
    return runFromTheStart([this] { return runOnce(); });
}

int WriteLibraryProcess::runOnce()
{
    if (const int result = beginExchange(); result != MidiCommunicationError::NoError)
        return result;

    {
        ProgramDataTransmitter transmitter(getMidi(), channel);
        prepareTask(transmitter);
        for (int n = 0; n < x52718_data::LibraryData::programCount && ! cancelRequested(); ++n)
        {
            if (portReopened())
                return startOver;
            const int result = transmitter.transmit(n, source.programData[(size_t) n]);
            if (result != MidiCommunicationError::NoError)
                return fail(result);
            setProgress((float) n / (float) x52718_data::LibraryData::programCount);
        }
    }

    // The global data is read right before it is written back, so that what the instrument's
    // panel changed during the programs is kept. It is read even after a Cancel during the
    // programs; nothing more is written then.
    juce::MemoryBlock global;
    if (const int result = readGlobalData(global); result != MidiCommunicationError::NoError)
        return result;
    if (cancelRequested())
        return cancelled();
    if (const int result = writeFavorites(global); result != MidiCommunicationError::NoError)
        return result;

    if (const int result = writeTunings<TuneKind::scale>(); result != MidiCommunicationError::NoError)
        return result;
    if (const int result = writeTunings<TuneKind::octave>(); result != MidiCommunicationError::NoError)
        return result;

    return cancelRequested() ? cancelled() : (int) MidiCommunicationError::NoError;
}

int WriteLibraryProcess::readGlobalData(juce::MemoryBlock& global)
{
    GlobalDataReceiver receiver(getMidi(), channel);
    prepareTask(receiver);
    const auto asked = juce::Time::getMillisecondCounter();
    const int result = receiver.receive();
    if (result != MidiCommunicationError::NoError)
        return fail(result);
    global = receiver.globalData;
    if (const int heard = listenForASecondAnswer((int) (juce::Time::getMillisecondCounter() - asked));
        heard != MidiCommunicationError::NoError)
        return heard;
    // Writing back a short block would overwrite the instrument's settings with zeros.
    if ((int) global.getSize() < SysEx::globalDataSize)
        return fail(MidiCommunicationError::MessageBroken);
    return MidiCommunicationError::NoError;
}

int WriteLibraryProcess::writeFavorites(juce::MemoryBlock global)
{
    global.setSize((size_t) SysEx::globalDataSize);
    for (size_t i = 0; i < x52718_data::FavoriteData::slotCount; ++i)
        global[(size_t) SysEx::favoriteOffsetInGlobalData + i] = (char) (source.favoriteData.programNumbers[i] & 0xFF);

    // The settings read are those of the instrument behind the port as it was opened then; one
    // opened anew since may lead to another instrument. The write starts over, as it does for
    // any reopening, and reads that instrument's own settings.
    if (portReopened())
        return startOver;

    GlobalDataTransmitter transmitter(getMidi(), channel);
    prepareTask(transmitter);
    const int result = transmitter.transmit(global);
    return result == MidiCommunicationError::NoError ? result : fail(result);
}

template <TuneKind kind>
int WriteLibraryProcess::writeTunings()
{
    TuneDataTransmitter<kind> transmitter(getMidi(), channel);
    prepareTask(transmitter);
    const auto& tunings = libraryTunings<kind>(source);
    const int count = (int) tunings.size();
    for (int n = 0; n < count && ! cancelRequested(); ++n)
    {
        if (portReopened())
            return startOver;
        const auto slot = (uint8_t) n;
        const int result = transmitter.transmit(slot, tunings[(size_t) n]);
        if (result != MidiCommunicationError::NoError)
            return fail(result);
        setProgress((float) n / (float) count);
    }
    return MidiCommunicationError::NoError;
}
} // namespace x52718_midi
