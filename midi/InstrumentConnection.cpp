#include "midi/InstrumentConnection.h"

#include "midi/DeviceInquiry.h"
#include "midi/MidiCommunicationError.h"
#include "midi/MidiDeviceManager.h"

namespace x52718_midi
{
InstrumentConnection::InstrumentConnection(LiveSendSink& sendersToUse, std::function<bool()> exchangeRunningNow)
    : senders(sendersToUse), exchangeRunning(std::move(exchangeRunningNow))
{
}

InstrumentConnection::~InstrumentConnection()
{
    stopTimer();
}

int InstrumentConnection::identify(DeviceInquiry& inquiry)
{
    const int preferred = getChannel();
    const int result = inquiry.inquire(preferred);
    std::lock_guard<std::mutex> lock(instrumentLock);
    if (result == MidiCommunicationError::NoError)
    {
        channel = inquiry.getChannel();
        opening = inquiry.getOpeningsAtRequest();
        answeredLately = true;
    }
    else if (result == MidiCommunicationError::Timeout || result == MidiCommunicationError::TargetDevice)
    {
        answeredLately = false;
    }
    return result;
}

int InstrumentConnection::getChannel() const
{
    std::lock_guard<std::mutex> lock(instrumentLock);
    return channel;
}

uint32_t InstrumentConnection::getOpening() const
{
    std::lock_guard<std::mutex> lock(instrumentLock);
    return opening;
}

bool InstrumentConnection::hasAnsweredLately() const
{
    std::lock_guard<std::mutex> lock(instrumentLock);
    return answeredLately;
}

void InstrumentConnection::deliver(const x52718_data::ProgramData& program)
{
    holdNewest(program, heldProgram);
}

void InstrumentConnection::deliver(const x52718_data::TuneScaleData& scale)
{
    holdNewest(scale, heldScale);
}

void InstrumentConnection::deliver(const x52718_data::TuneOctData& octave)
{
    holdNewest(octave, heldOctave);
}

void InstrumentConnection::unanswered(const x52718_data::ProgramData& program, bool newest)
{
    holdAgain(program, newest, heldProgram);
}

void InstrumentConnection::unanswered(const x52718_data::TuneScaleData& scale, bool newest)
{
    holdAgain(scale, newest, heldScale);
}

void InstrumentConnection::unanswered(const x52718_data::TuneOctData& octave, bool newest)
{
    holdAgain(octave, newest, heldOctave);
}

template <typename Value>
void InstrumentConnection::holdNewest(const Value& value, std::optional<Value>& held)
{
    // The instrument that is reached now gets what it missed of the other kinds as well, or the
    // editor would show a tuning it never heard.
    held = value;
    if (! sendHeldValues())
        waitForTheInstrument();
}

template <typename Value>
void InstrumentConnection::holdAgain(const Value& value, bool newest, std::optional<Value>& held)
{
    // A newer value of the kind is on its way or held already; this one is over.
    if (exchangeRunning() || ! newest || held)
        return;
    held = value;
    // Asked again at once, a silent instrument would be asked without a pause: the retry asks.
    waitForTheInstrument();
}

void InstrumentConnection::answered()
{
    if (hasHeldValues())
        sendHeldValues();
}

void InstrumentConnection::waitForTheInstrument()
{
    // Ports named in the preferences are used as they always were: nothing is looked for.
    if (! portReachable() && midi::MidiDeviceManager::getInstance()->isAutoScan())
        backgroundSearch.request();
    if (! isTimerRunning())
        startTimer(retryIntervalMs);
}

bool InstrumentConnection::portReachable() const
{
    // Opening never searches: a lost port is opened anew by its name, or the ports the last
    // search found (or those named in the preferences) are opened.
    return midi::MidiDeviceManager::getInstance()->openChosenPorts();
}

bool InstrumentConnection::sendHeldValues(bool all)
{
    // A modal exchange has the instrument now; what was auditioned before it is not sent after.
    if (exchangeRunning())
    {
        dropHeldValues();
        return true;
    }
    if (! hasHeldValues())
    {
        stopTimer();
        return true;
    }
    if (! portReachable())
        return false;
    // Without a recent answer the retry asks with one value, the first held of program, scale
    // and octave; its answer brings the others.
    if (heldProgram)
    {
        senders.queueCurrentProgram(*heldProgram);
        heldProgram.reset();
        if (! all)
            return true;
    }
    if (heldScale)
    {
        senders.queueCurrentTuneScale(*heldScale);
        heldScale.reset();
        if (! all)
            return true;
    }
    if (heldOctave)
    {
        senders.queueCurrentTuneOct(*heldOctave);
        heldOctave.reset();
    }
    if (! hasHeldValues())
    {
        backgroundSearch.cancel();
        stopTimer();
    }
    return true;
}

void InstrumentConnection::dropHeldValues()
{
    heldProgram.reset();
    heldScale.reset();
    heldOctave.reset();
    backgroundSearch.cancel();
    stopTimer();
}

void InstrumentConnection::timerCallback()
{
    // One value asks whether the instrument answers; its answer brings the others. Until it has
    // come, or the send found no instrument again, the retry waits.
    if (sendHeldValues(hasAnsweredLately()))
        stopTimer();
}
} // namespace x52718_midi
