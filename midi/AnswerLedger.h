#pragma once

#include "midi/CQVWMidiListener.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

class CQVWMidi;

namespace x52718_midi
{
// The answers of one modal exchange, from before its identity request to its end. A second
// instrument on the instrument's line and channel is known by a different answer to the same
// request: another identity reply, another dump of the number asked for, a Nak beside an Ack.
// The run must then keep and write nothing.
//
// A repeat is no second instrument: the same bytes again (a merger that doubles a message), the
// application's own message coming back through a thru, an answer to a request made before the
// run (an abandoned live send). Nor are messages of other channels, makers or families, dumps
// of numbers never asked for, or Acks while no write is out. An instrument that answers exactly
// as the first cannot be told from a repeat: messages on a channel reach every instrument on it.
//
// Messages are judged once the run knows the instrument's channel.
class AnswerLedger : private CQVWMidiListener
{
public:
    explicit AnswerLedger(CQVWMidi& midi);
    ~AnswerLedger() override;

    // What a request asks for: the reply kind that answers it and its number or slot (-1: none).
    // An identity request is answered by an identity reply; a write by an Ack or a Nak; a dump
    // request by its dump or a Nak.
    using Key = std::pair<int, int>;
    // Notes a request and its bytes (their echo is passed over) before it goes out.
    void requested(Key key, const juce::MemoryBlock& message);

    // Waits until an Ack or a Nak heard last has had settleMs to come again: a repeat of it then
    // reaches the line before the next request goes, and cannot be taken for its answer, which
    // carries no number either.
    void letTheLastAcknowledgementRepeat(int settleMs);

    // The instrument's global channel, once the identity exchange has learned it.
    void setChannel(int channel);

    // Whether any request has had a different answer so far.
    bool secondAnswerHeard();

private:
    void sysExReceived(CQVWMidi*, const CQVWMidiMessage& message) override;
    // Under the lock: whether this message differs from an earlier answer to its request.
    bool isDifferentAnswer(const std::vector<uint8_t>& message, size_t requestsBefore);

    CQVWMidi& midi;
    const int familyCode;
    std::mutex lock;
    std::vector<Key> requests;
    std::set<std::vector<uint8_t>> sent;
    // Every message heard, with the number of requests sent before it came.
    std::vector<std::pair<std::vector<uint8_t>, size_t>> heard;
    size_t judged = 0;
    int channel = -1;
    bool secondAnswer = false;
    // The first answer heard to each identity or dump request.
    std::map<Key, std::vector<uint8_t>> firstAnswers;
    // For each request (by its place in the run), whether an Ack (bit 0) and a Nak (bit 1)
    // came while it was the last one out.
    std::map<size_t, int> acknowledgements;
    double lastAcknowledgementAt = 0.0;

    JUCE_DECLARE_NON_COPYABLE(AnswerLedger)
};
} // namespace x52718_midi
