#pragma once

#include "midi/CQVWMidiListener.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

class CQVWMidi;

namespace x52718_midi
{
// One answer per request, for the whole run of one modal exchange. The instrument answers each
// request once; a second answer to the same request on its channel (a second identity reply, a
// second dump of the number asked for, one Ack or Nak more than requests) comes from a second
// instrument that shares the line and the channel, and the run must keep and write nothing.
//
// It hears every system-exclusive message from its construction (before the identity request)
// to its destruction, also between the tasks of the run, and notes for each how many requests
// had gone out when it came. The tasks of the run note their requests here before they send
// them. Messages are judged once the run knows the instrument's channel; those of other
// channels, other makers or other families, dumps of numbers never asked for, and Acks before
// the first request they could answer are passed over, as the tasks pass them over.
class AnswerLedger : private CQVWMidiListener
{
public:
    explicit AnswerLedger(CQVWMidi& midi);
    ~AnswerLedger() override;

    // What a request asks for: the reply kind that answers it and its number or slot (-1: none).
    // An identity request is answered by an identity reply; every other request by its dump,
    // or by an Ack or a Nak.
    using Key = std::pair<int, int>;
    void requested(Key key);

    // The instrument's global channel, once the identity exchange has learned it.
    void setChannel(int channel);

    // Whether any request has had a second answer so far.
    bool secondAnswerHeard();

private:
    void sysExReceived(CQVWMidi*, const CQVWMidiMessage& message) override;
    // Under the lock: whether this message is a second answer.
    bool isSecondAnswer(const std::vector<uint8_t>& message, size_t requestsBefore);

    CQVWMidi& midi;
    const int familyCode;
    std::mutex lock;
    std::vector<Key> requests;
    // Every message heard, with the number of requests sent before it came.
    std::vector<std::pair<std::vector<uint8_t>, size_t>> heard;
    size_t judged = 0;
    int channel = -1;
    bool secondAnswer = false;
    std::map<Key, int> answersByKey;
    int answersToData = 0;

    JUCE_DECLARE_NON_COPYABLE(AnswerLedger)
};
} // namespace x52718_midi
