#include "midi/CommunicationProcessFrame.h"

#include "data/CQVWResource.h"
#include "midi/AnswerLedger.h"
#include "midi/DeviceInquiry.h"
#include "midi/MidiCommunicationError.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/MidiCommunicationTimeouts.h"
#include "midi/MidiDeviceManager.h"

namespace x52718_midi
{
CommunicationProcessFrame::CommunicationProcessFrame(const char* titleKeyToUse, const char* statusKeyToUse,
                                                     bool isCancellable)
    : titleKey(titleKeyToUse), statusKey(statusKeyToUse), cancellable(isCancellable)
{
}

juce::String CommunicationProcessFrame::getTitle()
{
    return CQVWResource::getString(titleKey);
}

CQVWMidi& CommunicationProcessFrame::getMidi() const
{
    return midi::MidiDeviceManager::getInstance()->getMidi();
}

int CommunicationProcessFrame::beginExchange()
{
    openingsAtStart = getMidi().getOpenings();
    setProgress(0.0f);
    setStatusText(CQVWResource::getString(statusKey));
    setDetailText({});

    DeviceInquiry inquiry(getMidi());
    prepareTask(inquiry);
    // The session's instrument is asked for; without a manager (a process run on its own) the
    // first sorvatone that answers is taken.
    auto* connection = MidiCommunicationManager::findConnection();
    const int result = connection != nullptr ? connection->identify(inquiry) : inquiry.inquire();
    // What the identity exchange learned came through the opening its request went out on; a
    // reopening before it changed nothing that the rest of this run relies on.
    openingsAtStart = inquiry.getOpeningsAtRequest();
    if (result != MidiCommunicationError::NoError)
        return fail(result);
    channel = inquiry.getChannel();
    if (answers != nullptr)
        answers->setChannel(channel);
    return result;
}

int CommunicationProcessFrame::runFromTheStart(const std::function<int()>& once)
{
    for (;;)
    {
        int result = 0;
        {
            // Each run hears every answer from before its identity request to its end.
            AnswerLedger ledger(getMidi());
            answers = &ledger;
            result = once();
            // A different answer that came after the last request: nothing of the run is kept.
            if (result == MidiCommunicationError::NoError && ledger.secondAnswerHeard())
                result = fail(MidiCommunicationError::TwoInstruments);
            answers = nullptr;
        }
        if (result == MidiCommunicationError::Canceled || (result != startOver && ! portReopened()))
            return result;
        if (cancelRequested())
            return cancelled();
    }
}

bool CommunicationProcessFrame::portReopened() const
{
    return getMidi().getOpenings() != openingsAtStart;
}

void CommunicationProcessFrame::prepareTask(MidiCommunicationTask& task) const
{
    if (abandonWaitsOnStop)
        task.setStopWaitingWhenThreadExits(getRunningThread());
    task.keepAnswersIn(answers);
}

int CommunicationProcessFrame::receiveSeries(int count, int firstBudget, int laterBudget,
                                             const std::function<int(int)>& receive,
                                             const std::function<void(int)>& stored)
{
    int budget = firstBudget;
    for (int i = 0; i < count;)
    {
        if (cancelRequested())
            return cancelled();
        if (portReopened())
            return startOver;

        const int result = receive(i);
        if (result != MidiCommunicationError::NoError)
        {
            // Asked again, two instruments would still both answer.
            if (budget == 0 || result == MidiCommunicationError::TwoInstruments)
                return fail(result);
            --budget;
            continue;
        }

        stored(i);
        setProgress((float) i / (float) count);
        budget = laterBudget;
        ++i;
    }
    return MidiCommunicationError::NoError;
}

int CommunicationProcessFrame::listenForASecondAnswer(int firstAnswerMs)
{
    if (answers == nullptr)
        return MidiCommunicationError::NoError;
    const auto timeouts = MidiCommunicationTimeouts::get();
    const int windowMs = juce::jmin(2 * firstAnswerMs + timeouts.secondAnswerMarginMs, timeouts.secondAnswerMaxMs);
    const auto silence = MidiCommunicationTimeouts::getSilenceCheck();
    const auto start = juce::Time::getMillisecondCounter();
    for (;;)
    {
        if (answers->secondAnswerHeard())
            return fail(MidiCommunicationError::TwoInstruments);
        const int leftMs = windowMs - (int) (juce::Time::getMillisecondCounter() - start);
        if (leftMs <= 0 || cancelRequested())
            return MidiCommunicationError::NoError;
        // Whatever arrived before the check said so is in the ledger by then.
        if (silence != nullptr && (*silence)(leftMs))
            return answers->secondAnswerHeard() ? fail(MidiCommunicationError::TwoInstruments)
                                                : (int) MidiCommunicationError::NoError;
        juce::Thread::sleep(1);
    }
}

int CommunicationProcessFrame::fail(int code)
{
    if (portReopened())
        return startOver;
    setStatusText(getErrorText(code));
    setDetailText(getErrorDetailText(code));
    return code;
}

bool CommunicationProcessFrame::cancelRequested() const
{
    const auto* thread = getRunningThread();
    return thread != nullptr && thread->threadShouldExit();
}

int CommunicationProcessFrame::cancelled()
{
    setStatusText(getErrorText(MidiCommunicationError::Canceled));
    return MidiCommunicationError::Canceled;
}
} // namespace x52718_midi
