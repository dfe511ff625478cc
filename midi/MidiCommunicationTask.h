#pragma once

#include "midi/AnalyzedInformation.h"
#include "midi/CQVWMidiListener.h"
#include "midi/MidiMessageQueue.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

class CQVWMidi;

namespace x52718_midi
{
class AnswerLedger;

// Base of every request-and-reply exchange. From construction to destruction it queues every
// system-exclusive message the port layer receives; its wait classifies queued messages until
// one of the expected kinds arrives or the time runs out.
class MidiCommunicationTask : public CQVWMidiListener
{
public:
    // Registers with the port layer; channel is the instrument's global channel (0 until the
    // identity exchange has learned it). The family code is the device manager's.
    MidiCommunicationTask(CQVWMidi& midi, int channel);
    ~MidiCommunicationTask() override;

    void shortMessageReceived(CQVWMidi*, const CQVWMidiMessage&) override {}
    void sysExReceived(CQVWMidi* source, const CQVWMidiMessage& message) override;

    // Fills result with the first queued message of an accepted kind (that the filter, when
    // given, also accepts), or with the None record once timeoutMs has passed or a port has been
    // opened anew since the last request. Messages taken off the queue and not accepted are
    // dropped.
    void waitForAnalyzedInformation(AnalyzedInformation& result, const std::vector<int>& kinds, const int& timeoutMs,
                                    const std::function<bool(const AnalyzedInformation&)>& filter = {});

    // The record of one message. A maker message on another global channel than the task's is
    // another instrument's, as foreign as another maker's: None.
    AnalyzedInformation analyzeMessage(const CQVWMidiMessage& message) const;

    int getChannel() const noexcept { return channel; }
    // The port layer's openings when the last request went out.
    uint32_t getOpeningsAtRequest() const noexcept { return openingsAtRequest; }

    // A live send's wait gives up (as a timeout) as soon as this thread is asked to exit.
    void setStopWaitingWhenThreadExits(juce::Thread* thread) noexcept { stopThread = thread; }

    // The ledger of the modal exchange this task is part of: every request is noted there before
    // it goes, none goes once it has heard a different answer to any request, and a wait ends as
    // soon as it has. Not owned; none for a live send, or a task on its own.
    void keepAnswersIn(AnswerLedger* ledgerToUse) noexcept { ledger = ledgerToUse; }
    // Whether the ledger has heard a different answer (the exchange then ends with code 9).
    bool secondAnswerHeard() const;

protected:
    // Empties the queue, so that nothing received before the request can answer it, then sends;
    // answered names the reply kind that answers it and its number (-1: none). In a run, a
    // request after an Ack or a Nak first gives a repeat of it time to come (the ledger's
    // settle), and nothing is sent once a second instrument has been heard.
    void sendRequest(const juce::MemoryBlock& message, int answeredBy, int number = -1);

    // The code of a reply: the success kind gives 0, a negative acknowledgement nakCode, a
    // malformed dump 8, nothing 3, and 9 once a different answer has been heard.
    int resultOf(const AnalyzedInformation& reply, int successKind, int nakCode) const;

    // One request and its reply: sends, waits for the success kind, a negative acknowledgement
    // or a malformed dump, and returns resultOf. With expectedParameter >= 0 a reply of the
    // success kind counts only when it carries that number or slot; others are passed over.
    int exchange(const juce::MemoryBlock& request, int successKind, int nakCode, int timeoutMs,
                 AnalyzedInformation& reply, int expectedParameter = -1);

    // Whether the last wait ended early because the thread was asked to stop, a port was opened
    // anew since the request or a different answer was heard.
    bool waitWasCutShort() const;

    midi::MidiMessageQueue queue;
    CQVWMidi* midi;
    int channel;
    int familyCode;
    // The port layer's openings when the last request went out.
    uint32_t openingsAtRequest;

private:
    // The object the port layer calls. Registering the task itself would let the receive thread
    // make a virtual call into it while a derived destructor is already running; this member is
    // of one fixed type, outlives the unregistering in the task's destructor, and hands each
    // message to the task's own handler without a virtual call.
    class Inbox final : public CQVWMidiListener
    {
    public:
        explicit Inbox(MidiCommunicationTask& taskToFill) : task(taskToFill) {}
        void shortMessageReceived(CQVWMidi*, const CQVWMidiMessage&) override {}
        void sysExReceived(CQVWMidi* source, const CQVWMidiMessage& message) override
        {
            task.MidiCommunicationTask::sysExReceived(source, message);
        }

    private:
        MidiCommunicationTask& task;
    };

    bool shouldStopWaiting() const;

    Inbox inbox { *this };

    juce::Thread* stopThread = nullptr;
    AnswerLedger* ledger = nullptr;

    JUCE_DECLARE_NON_COPYABLE(MidiCommunicationTask)
};
} // namespace x52718_midi
