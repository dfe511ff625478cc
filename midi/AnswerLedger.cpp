#include "midi/AnswerLedger.h"

#include "midi/AnalyzedInformation.h"
#include "midi/CQVWMidi.h"
#include "midi/DeviceInquiry.h"
#include "midi/MidiDeviceManager.h"
#include "midi/SysExMessages.h"

namespace x52718_midi
{
namespace
{
constexpr int ackBit = 1;
constexpr int nakBit = 2;

bool isAcknowledgement(const uint8_t* bytes, size_t length)
{
    return length > (size_t) SysEx::headerSize && bytes[1] == SysEx::manufacturer
        && ((bytes[6] & 0x7F) == SysEx::Ack || (bytes[6] & 0x7F) == SysEx::Nak);
}
} // namespace

AnswerLedger::AnswerLedger(CQVWMidi& midiToUse)
    : midi(midiToUse), familyCode(midi::MidiDeviceManager::getInstance()->getFamilyCode())
{
    midi.addListener(this);
}

AnswerLedger::~AnswerLedger()
{
    midi.removeListener(this);
}

void AnswerLedger::requested(Key key, const juce::MemoryBlock& message)
{
    const auto* bytes = static_cast<const uint8_t*>(message.getData());
    std::lock_guard<std::mutex> guard(lock);
    requests.push_back(key);
    sent.emplace(bytes, bytes + message.getSize());
}

void AnswerLedger::letTheLastAcknowledgementRepeat(int settleMs)
{
    // A copy that comes meanwhile gives its own copies the same time; a line that never stops
    // acknowledging holds the request back no longer than ten times that.
    const auto latest = juce::Time::getMillisecondCounterHiRes() + 10.0 * settleMs;
    for (;;)
    {
        double left = 0.0;
        {
            std::lock_guard<std::mutex> guard(lock);
            left = juce::jmin(lastAcknowledgementAt + settleMs, latest) - juce::Time::getMillisecondCounterHiRes();
        }
        if (left <= 0.0)
            return;
        juce::Thread::sleep(juce::jmax(1, (int) left));
    }
}

void AnswerLedger::setChannel(int channelToUse)
{
    std::lock_guard<std::mutex> guard(lock);
    channel = channelToUse;
}

void AnswerLedger::sysExReceived(CQVWMidi*, const CQVWMidiMessage& message)
{
    const bool acknowledgement = isAcknowledgement(message.getData(), (size_t) message.getLength());
    const auto now = acknowledgement ? juce::Time::getMillisecondCounterHiRes() : 0.0;
    std::lock_guard<std::mutex> guard(lock);
    if (acknowledgement)
        lastAcknowledgementAt = now;
    heard.emplace_back(std::vector<uint8_t>(message.getData(), message.getData() + message.getLength()),
                       requests.size());
}

bool AnswerLedger::secondAnswerHeard()
{
    std::lock_guard<std::mutex> guard(lock);
    if (channel < 0)
        return false;
    for (; judged < heard.size() && ! secondAnswer; ++judged)
        secondAnswer = isDifferentAnswer(heard[judged].first, heard[judged].second);
    return secondAnswer;
}

bool AnswerLedger::isDifferentAnswer(const std::vector<uint8_t>& message, size_t requestsBefore)
{
    // Another instrument's channel is another instrument's line, as the tasks take it.
    if (message.size() > 2 && message[1] == SysEx::manufacturer && (message[2] & 0x0F) != channel)
        return false;
    // The application's own message, back through a thru.
    if (sent.count(message) > 0)
        return false;

    const auto info = SysEx::analyze(message.data(), message.size(), familyCode);
    Key key { info.kind, -1 };
    switch (info.kind)
    {
        case AnalyzedInformation::DeviceInquiryReply:
        {
            const auto identity = DeviceInquiry::identityOf(info, familyCode);
            if (! identity.isSorvatone() || identity.channel != channel)
                return false;
            break;
        }
        case AnalyzedInformation::ProgramDataDump:
        case AnalyzedInformation::TuneScaleDataDump:
        case AnalyzedInformation::TuneOctDataDump:
            key.second = info.parameter;
            break;
        case AnalyzedInformation::GlobalDataDump:
            break;
        case AnalyzedInformation::Ack:
        case AnalyzedInformation::Nak:
        {
            // It answers the request that was last out when it came, if that one can be
            // answered so: an Ack or a Nak while only the identity request was out answers a
            // request made before the run.
            if (requestsBefore == 0 || requests[requestsBefore - 1].first == AnalyzedInformation::DeviceInquiryReply)
                return false;
            auto& answers = acknowledgements[requestsBefore - 1];
            answers |= info.kind == AnalyzedInformation::Ack ? ackBit : nakBit;
            return answers == (ackBit | nakBit);
        }
        default:
            return false;
    }

    // A reply to nothing asked so far in this run (a late one to an earlier live send, another
    // number's) is not an answer of the run.
    bool asked = false;
    for (size_t i = 0; i < requestsBefore && ! asked; ++i)
        asked = requests[i] == key;
    if (! asked)
        return false;
    const auto first = firstAnswers.emplace(key, message);
    return ! first.second && first.first->second != message;
}
} // namespace x52718_midi
