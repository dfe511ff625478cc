#pragma once

#include "midi/MidiCommunicationProcess.h"

#include <functional>

class CQVWMidi;

namespace x52718_midi
{
class AnswerLedger;
class MidiCommunicationTask;

// What every process of the instrument shares: its title and status keys, whether it offers
// Cancel, the opening identity exchange, the cancel test and the reporting of a failure.
class CommunicationProcessFrame : public midi::MidiCommunicationProcess
{
public:
    bool isSucceeded(int code) override { return code == 0; }
    juce::String getTitle() override;
    bool isCancellable() override { return cancellable; }

protected:
    CommunicationProcessFrame(const char* titleKey, const char* statusKey, bool cancellable);

    // Progress 0, the status text, an empty detail, then the identity exchange. Returns its
    // code (reported already when it is not 0); afterwards channel holds the learned channel.
    int beginExchange();

    // Runs once (an exchange from beginExchange on) and runs it again from the start for as long
    // as it ends, or gave up with startOver, after a port was opened anew: the instrument that is
    // back may be another, or hold another memory, and nothing of it is mixed with what came
    // before. A Cancel ends it. Each run keeps its answers in a ledger of its own: a different
    // answer to any request ends it with code 9, also one that comes after its last request. Returns
    // the last run's code.
    int runFromTheStart(const std::function<int()>& once);
    // What a run returns when it stops because a port was opened anew.
    static constexpr int startOver = -1;
    // Whether a port has been opened anew since this run's beginExchange.
    bool portReopened() const;

    // After the answer to a read that took firstAnswerMs, and before what it read is written
    // back: listens to the line for a different answer (MidiCommunicationTimeouts' window, cut
    // short by an installed silence check or a Cancel). 0, or 9 (reported) when one came.
    // Another instrument on the same channel answers the same read within about the first one's
    // time.
    int listenForASecondAnswer(int firstAnswerMs);

    // Shows the texts of the code and returns it; startOver instead after a port was opened
    // anew, when the failure may be the instrument's going.
    int fail(int code);

    // Whether the thread that runs the process has been asked to stop (the Cancel button).
    bool cancelRequested() const;
    // Shows the cancelled status (the detail stays) and returns 1.
    int cancelled();

    CQVWMidi& getMidi() const;

    // Receives items 0 to count - 1: a cancel test and a reopened-port test before every
    // request, a failed request repeated at once while the retry budget lasts (firstBudget at
    // the start, reset to laterBudget after each item received); after each item received,
    // stored(i) and the progress i / count. Returns 0, 1 (cancelled), startOver or the last
    // failing code (reported).
    int receiveSeries(int count, int firstBudget, int laterBudget, const std::function<int(int)>& receive,
                      const std::function<void(int)>& stored);

    // Every task of a process is prepared: live sends give up a wait as soon as their thread is
    // asked to stop (modal exchanges notice Cancel only at their cancel tests); a modal run's
    // tasks keep their answers in its ledger.
    void prepareTask(MidiCommunicationTask& task) const;
    bool abandonWaitsOnStop = false;

    int channel = 0;

private:
    const char* titleKey;
    const char* statusKey;
    const bool cancellable;
    uint32_t openingsAtStart = 0;
    AnswerLedger* answers = nullptr;
};
} // namespace x52718_midi
