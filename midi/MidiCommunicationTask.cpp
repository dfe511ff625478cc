#include "midi/MidiCommunicationTask.h"

#include "midi/AnswerLedger.h"
#include "midi/CQVWMidi.h"
#include "midi/MidiCommunicationError.h"
#include "midi/MidiCommunicationTimeouts.h"
#include "midi/MidiDeviceManager.h"
#include "midi/SysExMessages.h"

#include <algorithm>

namespace x52718_midi
{
namespace
{
// A live send notices a stop request at least this often while it waits.
constexpr int stopCheckIntervalMs = 10;
// An installed silence check is asked this often while the queue is empty.
constexpr int silenceCheckIntervalMs = 2;
// A wait looks this often whether the instrument's port went or was opened anew.
constexpr int portCheckIntervalMs = 100;
} // namespace

MidiCommunicationTask::MidiCommunicationTask(CQVWMidi& midiToUse, int channelToUse)
    : midi(&midiToUse), channel(channelToUse), familyCode(midi::MidiDeviceManager::getInstance()->getFamilyCode()),
      openingsAtRequest(midiToUse.getOpenings())
{
    midi->addListener(&inbox);
}

MidiCommunicationTask::~MidiCommunicationTask()
{
    midi->removeListener(&inbox);
    queue.clear();
}

void MidiCommunicationTask::sysExReceived(CQVWMidi*, const CQVWMidiMessage& message)
{
    queue.push(message);
}

AnalyzedInformation MidiCommunicationTask::analyzeMessage(const CQVWMidiMessage& message) const
{
    if (message.getLength() > 2 && message[1] == SysEx::manufacturer && (message[2] & 0x0F) != channel)
        return AnalyzedInformation::none();
    return SysEx::analyze(message.getData(), message.getLength(), familyCode);
}

bool MidiCommunicationTask::shouldStopWaiting() const
{
    return stopThread != nullptr && stopThread->threadShouldExit();
}

bool MidiCommunicationTask::secondAnswerHeard() const
{
    return ledger != nullptr && ledger->secondAnswerHeard();
}

bool MidiCommunicationTask::waitWasCutShort() const
{
    return shouldStopWaiting() || midi->getOpenings() != openingsAtRequest || secondAnswerHeard();
}

void MidiCommunicationTask::waitForAnalyzedInformation(AnalyzedInformation& result, const std::vector<int>& kinds,
                                                       const int& timeoutMs,
                                                       const std::function<bool(const AnalyzedInformation&)>& filter)
{
    const auto start = juce::Time::getMillisecondCounter();
    const auto silence = MidiCommunicationTimeouts::getSilenceCheck();
    int nextPortCheck = 0;
    for (;;)
    {
        const auto elapsed = (int) (juce::Time::getMillisecondCounter() - start);
        // A lost port is asked to reopen while the exchange waits, so that an instrument that is
        // back is found at once. A port opened anew since the request may lead to another
        // instrument, or to one that never heard the request: no reply to it is coming.
        if (elapsed >= nextPortCheck)
        {
            midi->askToReopenIfLost();
            nextPortCheck = elapsed + portCheckIntervalMs;
        }
        if (elapsed > timeoutMs || shouldStopWaiting() || midi->getOpenings() != openingsAtRequest
            || secondAnswerHeard())
        {
            result = AnalyzedInformation::none();
            return;
        }

        // Blocks until a message arrives (or the next port check is due), so a reply is taken as
        // soon as it is queued without spinning a core for the length of the timeout.
        int slice = std::min(timeoutMs - elapsed + 1, nextPortCheck - elapsed);
        if (stopThread != nullptr)
            slice = std::min(slice, stopCheckIntervalMs);
        if (silence != nullptr)
            slice = std::min(slice, silenceCheckIntervalMs);

        CQVWMidiMessage message;
        bool taken = queue.pop(message, slice);
        if (! taken && silence != nullptr && (*silence)(timeoutMs - elapsed))
        {
            // Whatever arrived before the check said so is queued by then: looked at once more.
            taken = queue.pop(message, 0);
            if (! taken)
            {
                result = AnalyzedInformation::none();
                return;
            }
        }
        if (! taken)
            continue;

        auto info = analyzeMessage(message);
        if (std::find(kinds.begin(), kinds.end(), info.kind) != kinds.end() && (! filter || filter(info)))
        {
            result = std::move(info);
            return;
        }
    }
}

void MidiCommunicationTask::sendRequest(const juce::MemoryBlock& message, int answeredBy, int number)
{
    if (ledger != nullptr)
    {
        ledger->letTheLastAcknowledgementRepeat(MidiCommunicationTimeouts::get().repeatSettleMs);
        if (ledger->secondAnswerHeard())
        {
            queue.clear();
            return;
        }
        ledger->requested({ answeredBy, number }, message);
    }
    queue.clear();
    // The opening it went through: one that came just before it is no reason to start over.
    openingsAtRequest = midi->send(static_cast<const uint8_t*>(message.getData()), (int) message.getSize());
}

int MidiCommunicationTask::resultOf(const AnalyzedInformation& reply, int successKind, int nakCode) const
{
    if (secondAnswerHeard())
        return MidiCommunicationError::TwoInstruments;
    if (reply.kind == successKind)
        return MidiCommunicationError::NoError;
    if (reply.kind == AnalyzedInformation::Nak)
        return nakCode;
    if (reply.kind == AnalyzedInformation::Broken)
        return MidiCommunicationError::MessageBroken;
    return MidiCommunicationError::Timeout;
}

int MidiCommunicationTask::exchange(const juce::MemoryBlock& request, int successKind, int nakCode, int timeoutMs,
                                    AnalyzedInformation& reply, int expectedParameter)
{
    sendRequest(request, successKind, expectedParameter);
    waitForAnalyzedInformation(reply, { AnalyzedInformation::Broken, successKind, AnalyzedInformation::Nak }, timeoutMs,
                               [successKind, expectedParameter](const AnalyzedInformation& info)
                               {
                                   return expectedParameter < 0 || info.kind != successKind
                                          || info.parameter == expectedParameter;
                               });
    return resultOf(reply, successKind, nakCode);
}
} // namespace x52718_midi
