#include "midi/AnswerLedger.h"

#include "midi/AnalyzedInformation.h"
#include "midi/CQVWMidi.h"
#include "midi/DeviceInquiry.h"
#include "midi/MidiDeviceManager.h"
#include "midi/SysExMessages.h"

#include <algorithm>

namespace x52718_midi
{
AnswerLedger::AnswerLedger(CQVWMidi& midiToUse)
    : midi(midiToUse), familyCode(midi::MidiDeviceManager::getInstance()->getFamilyCode())
{
    midi.addListener(this);
}

AnswerLedger::~AnswerLedger()
{
    midi.removeListener(this);
}

void AnswerLedger::requested(Key key)
{
    std::lock_guard<std::mutex> guard(lock);
    requests.push_back(key);
}

void AnswerLedger::setChannel(int channelToUse)
{
    std::lock_guard<std::mutex> guard(lock);
    channel = channelToUse;
}

void AnswerLedger::sysExReceived(CQVWMidi*, const CQVWMidiMessage& message)
{
    std::lock_guard<std::mutex> guard(lock);
    heard.emplace_back(std::vector<uint8_t>(message.getData(), message.getData() + message.getLength()),
                       requests.size());
}

bool AnswerLedger::secondAnswerHeard()
{
    std::lock_guard<std::mutex> guard(lock);
    if (channel < 0)
        return false;
    for (; judged < heard.size() && ! secondAnswer; ++judged)
        secondAnswer = isSecondAnswer(heard[judged].first, heard[judged].second);
    return secondAnswer;
}

bool AnswerLedger::isSecondAnswer(const std::vector<uint8_t>& message, size_t requestsBefore)
{
    // Another instrument's channel is another instrument's line, as the tasks take it.
    if (message.size() > 2 && message[1] == SysEx::manufacturer && (message[2] & 0x0F) != channel)
        return false;

    const auto info = SysEx::analyze(message.data(), message.size(), familyCode);
    Key key { info.kind, -1 };
    bool keyed = true;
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
        case AnalyzedInformation::Broken:
            keyed = false;
            break;
        default:
            return false;
    }

    const auto asked = requests.begin() + (std::ptrdiff_t) requestsBefore;
    const auto timesAsked = (int) std::count(requests.begin(), asked, key);
    if (info.kind == AnalyzedInformation::DeviceInquiryReply)
        return timesAsked > 0 && ++answersByKey[key] > timesAsked;

    // Every other request has one answer: its dump, an Ack or a Nak.
    const auto dataRequests = (int) std::count_if(requests.begin(), asked, [](const Key& request) {
        return request.first != AnalyzedInformation::DeviceInquiryReply;
    });
    if (dataRequests == 0 || (keyed && timesAsked == 0))
        return false;
    if (keyed && ++answersByKey[key] > timesAsked)
        return true;
    return ++answersToData > dataRequests;
}
} // namespace x52718_midi
