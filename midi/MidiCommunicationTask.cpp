#include "midi/MidiCommunicationTask.h"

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
// A wait with an acknowledgement held back looks this often whether the request has gone out.
constexpr int requestOutCheckIntervalMs = 5;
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

bool MidiCommunicationTask::waitWasCutShort() const
{
    return shouldStopWaiting() || midi->getOpenings() != openingsAtRequest;
}

void MidiCommunicationTask::requestWentOut()
{
    if (! awaitingRequestOut.exchange(false))
        return;
    requestOutAt = juce::Time::getMillisecondCounter();
    lastArrivalBeforeRequestOut = queue.getArrivals();
}

bool MidiCommunicationTask::requestIsOut() const
{
    return lastArrivalBeforeRequestOut.load() != requestNotOutYet;
}

bool MidiCommunicationTask::lastTakenCameBeforeTheRequestWentOut() const
{
    return lastTakenArrival != 0 && lastTakenArrival <= lastArrivalBeforeRequestOut.load();
}

void MidiCommunicationTask::waitForAnalyzedInformation(AnalyzedInformation& result, const std::vector<int>& kinds,
                                                       const int& timeoutMs,
                                                       const std::function<bool(const AnalyzedInformation&)>& filter)
{
    const auto start = juce::Time::getMillisecondCounter();
    const auto silence = MidiCommunicationTimeouts::getSilenceCheck();
    lastTakenArrival = 0;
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
        if (elapsed > timeoutMs || shouldStopWaiting() || midi->getOpenings() != openingsAtRequest)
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
        uint64_t arrival = 0;
        bool taken = queue.pop(message, slice, &arrival);
        if (! taken && silence != nullptr && (*silence)(timeoutMs - elapsed))
        {
            // Whatever arrived before the check said so is queued by then: looked at once more.
            taken = queue.pop(message, 0, &arrival);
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
            lastTakenArrival = arrival;
            return;
        }
    }
}

void MidiCommunicationTask::sendRequest(const juce::MemoryBlock& message)
{
    queue.clear();
    openingsAtRequest = midi->getOpenings();
    lastArrivalBeforeRequestOut = requestNotOutYet;
    awaitingRequestOut = true;
    midi->send(static_cast<const uint8_t*>(message.getData()), (int) message.getSize());
}

int MidiCommunicationTask::resultOf(const AnalyzedInformation& reply, int successKind, int nakCode)
{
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
    sendRequest(request);
    const auto start = juce::Time::getMillisecondCounter();
    const auto answers = [successKind, expectedParameter](const AnalyzedInformation& info)
    { return expectedParameter < 0 || info.kind != successKind || info.parameter == expectedParameter; };

    // The instrument acknowledges a write only once it has heard all of it, so an acknowledgement
    // that came sooner is another device's, or a late one to an earlier write. The port layer
    // reports the end of a send on another thread than the one that delivers replies, though, and
    // an instrument that answers at once is often heard before that report. So such an
    // acknowledgement is held back rather than dropped: what comes after the request went out
    // decides within the grace, and the held one counts when nothing does.
    const int graceMs = MidiCommunicationTimeouts::get().heldAckGraceMs;
    bool heldBackAck = false;
    for (;;)
    {
        const auto now = juce::Time::getMillisecondCounter();
        int limit = timeoutMs - (int) (now - start);
        if (heldBackAck)
            limit = juce::jmin(limit, requestIsOut() ? (int) (requestOutAt.load() + (juce::uint32) graceMs - now)
                                                     : requestOutCheckIntervalMs);
        if (limit < 0)
            break;
        waitForAnalyzedInformation(reply, { AnalyzedInformation::Broken, successKind, AnalyzedInformation::Nak }, limit,
                                   answers);
        if (reply.kind == AnalyzedInformation::None)
        {
            // Over before its time: cut short, or nothing more can come.
            const bool endedEarly = (int) (juce::Time::getMillisecondCounter() - now) < limit;
            if (! heldBackAck || endedEarly)
                break;
            continue;
        }
        if (reply.kind != AnalyzedInformation::Ack || ! lastTakenCameBeforeTheRequestWentOut())
            break;
        heldBackAck = true;
    }
    if (reply.kind == AnalyzedInformation::None && heldBackAck && ! waitWasCutShort())
        reply = AnalyzedInformation(AnalyzedInformation::Ack, 0);
    return resultOf(reply, successKind, nakCode);
}
} // namespace x52718_midi
