#include "midi/DeviceInquiry.h"

#include "midi/MidiCommunicationError.h"
#include "midi/MidiCommunicationTimeouts.h"
#include "midi/MidiDeviceManager.h"
#include "midi/SysExMessages.h"

#include <juce_events/juce_events.h>

#include <mutex>

namespace x52718_midi
{
namespace
{
constexpr int darkMemberCode = midi::MidiDeviceManager::darkMemberCode;
constexpr int standardMemberCode = 0;
// How long the identity exchange listens for a second sorvatone after the first has answered:
// twice the first reply's own time plus this margin, and never more than the cap. Every exchange
// and every live send begins with it.
constexpr int secondReplyMarginMs = 10;
constexpr int secondReplyMaxMs = 300;

std::mutex updaterMutex;
std::function<void()>& colourSchemeUpdater()
{
    static std::function<void()> updater;
    return updater;
}

void postColourSchemeUpdate()
{
    std::function<void()> updater;
    {
        std::lock_guard<std::mutex> lock(updaterMutex);
        updater = colourSchemeUpdater();
    }
    if (updater)
        juce::MessageManager::callAsync(std::move(updater));
}
} // namespace

DeviceInquiry::DeviceInquiry(CQVWMidi& midiToUse) : MidiCommunicationTask(midiToUse, 0) {}

void DeviceInquiry::setColourSchemeUpdater(std::function<void()> updater)
{
    std::lock_guard<std::mutex> lock(updaterMutex);
    colourSchemeUpdater() = std::move(updater);
}

int DeviceInquiry::inquire()
{
    sendRequest(SysEx::identityRequest());
    const auto start = juce::Time::getMillisecondCounter();
    const auto elapsed = [start] { return (int) (juce::Time::getMillisecondCounter() - start); };
    const int timeoutMs = MidiCommunicationTimeouts::get().identityReplyMs;

    // Other devices on the line answer the request too: their replies are passed over while the
    // wait for a sorvatone goes on.
    Identity found;
    bool otherDeviceAnswered = false;
    for (;;)
    {
        const auto identity = nextIdentity(timeoutMs - elapsed());
        if (! identity.answered)
            return otherDeviceAnswered && ! waitWasCutShort() ? MidiCommunicationError::TargetDevice
                                                              : MidiCommunicationError::Timeout;
        if (identity.isSorvatone())
        {
            found = identity;
            break;
        }
        otherDeviceAnswered = true;
        if (identity.ofTheFamily)
            postColourSchemeUpdate();
    }

    // A second sorvatone on the same channel would answer every later request as well, and the
    // replies of the two could not be told apart. It is the same model and heard the request at
    // about the time the first did (a thru chain passes it on within the request's own time); a
    // merger holds its reply back while the first one's goes through. So its reply follows the
    // first within the first one's round trip, give or take how fast each handles it.
    const int firstReplyMs = elapsed();
    const int secondReplyEnd = firstReplyMs + juce::jmin(2 * firstReplyMs + secondReplyMarginMs, secondReplyMaxMs);
    for (;;)
    {
        const auto identity = nextIdentity(secondReplyEnd - elapsed());
        if (! identity.answered)
            break;
        if (identity.isSorvatone() && identity.channel == found.channel)
            return MidiCommunicationError::TwoInstruments;
    }
    if (waitWasCutShort())
        return MidiCommunicationError::Timeout;

    midi::MidiDeviceManager::getInstance()->setMemberCode(found.memberCode);
    postColourSchemeUpdate();

    channel = found.channel;
    version[0] = found.version[0];
    version[1] = found.version[1];
    version[2] = found.version[2];
    return MidiCommunicationError::NoError;
}

DeviceInquiry::Identity DeviceInquiry::nextIdentity(int timeoutMs)
{
    AnalyzedInformation reply;
    waitForAnalyzedInformation(reply, { AnalyzedInformation::DeviceInquiryReply }, juce::jmax(timeoutMs, 0));
    Identity identity;
    if (reply.kind != AnalyzedInformation::DeviceInquiryReply || reply.data.getSize() < 15)
        return identity;

    const auto* bytes = static_cast<const uint8_t*>(reply.data.getData());
    identity.answered = true;
    identity.ofTheFamily = bytes[5] == SysEx::manufacturer && (bytes[6] | (bytes[7] << 8)) == familyCode;
    identity.memberCode = bytes[8] | (bytes[9] << 8);
    identity.channel = bytes[2] & 0x0F;
    identity.version[0] = bytes[10];
    identity.version[1] = bytes[11];
    identity.version[2] = bytes[12];
    return identity;
}

bool DeviceInquiry::Identity::isSorvatone() const
{
    return answered && ofTheFamily && (memberCode == darkMemberCode || memberCode == standardMemberCode);
}
} // namespace x52718_midi
