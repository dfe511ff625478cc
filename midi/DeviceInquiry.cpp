/*
 * Sends an identity request and sorts the replies that arrive within one identity wait, taking a
 * sorvatone (a family member whose member code is the dark or the standard one) on the preferred
 * channel, or else the first one heard on another channel. On success it records the member code
 * with the device manager, keeps the channel and version, and posts the colour-scheme updater to
 * the message thread. The updater is one shared function guarded by a mutex.
 * setColourSchemeUpdater replaces it, and postColourSchemeUpdate copies it under the lock and only
 * posts the copy, so the inquiring thread never runs it.
 */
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

// Guards the updater both when it is replaced and when it is copied for posting.
std::mutex updaterMutex;
// Function-local static, constructed on first use; read or written only under updaterMutex.
std::function<void()>& colourSchemeUpdater()
{
    static std::function<void()> updater;
    return updater;
}

void postColourSchemeUpdate()
{
    // The copy is taken under the lock and posted after the lock is released; an empty updater
    // posts nothing.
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

int DeviceInquiry::inquire(int preferredChannel)
{
    sendRequest(SysEx::identityRequest(), AnalyzedInformation::DeviceInquiryReply);
    const auto start = juce::Time::getMillisecondCounter();
    // The millisecond counter is unsigned, so the subtraction still gives the right difference
    // when the counter wraps.
    const auto elapsed = [start] { return (int) (juce::Time::getMillisecondCounter() - start); };
    // One deadline covers the whole loop: each wait gets only what remains, so a stream of foreign
    // replies cannot stretch it. With 500 ms and 320 ms gone, the next wait gets 180.
    const int timeoutMs = MidiCommunicationTimeouts::get().identityReplyMs;

    // Other devices on the line answer the request too: their replies are passed over while the
    // wait for a sorvatone goes on. A sorvatone on another channel than the preferred one is
    // kept for the end of the wait: the preferred one may still answer.
    Identity found;
    Identity onAnotherChannel;
    bool otherDeviceAnswered = false;
    for (;;)
    {
        // Once the time is spent, the remaining value goes negative and nextIdentity clamps it to
        // 0.
        const auto identity = nextIdentity(timeoutMs - elapsed());
        if (! identity.answered)
        {
            // Checked before the kept other-channel answer, so a second answer wins over it.
            if (secondAnswerHeard())
                return MidiCommunicationError::TwoInstruments;
            if (waitWasCutShort())
                return MidiCommunicationError::Timeout;
            // Nothing more came: fall back to the sorvatone kept from another channel.
            if (onAnotherChannel.answered)
            {
                found = onAnotherChannel;
                break;
            }
            // TargetDevice only when something other than a sorvatone answered; silence is a
            // Timeout.
            return otherDeviceAnswered ? MidiCommunicationError::TargetDevice : MidiCommunicationError::Timeout;
        }
        if (identity.isSorvatone())
        {
            // A negative preferred channel takes the first sorvatone on any channel.
            if (preferredChannel < 0 || identity.channel == preferredChannel)
            {
                found = identity;
                break;
            }
            // Only the first sorvatone heard on another channel is kept.
            if (! onAnotherChannel.answered)
                onAnotherChannel = identity;
            continue;
        }
        otherDeviceAnswered = true;
        // A family member with another member code still triggers a colour update.
        if (identity.ofTheFamily)
            postColourSchemeUpdate();
    }

    // The member code is set before the update is posted.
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
    // A negative remaining time is passed as 0.
    waitForAnalyzedInformation(reply, { AnalyzedInformation::DeviceInquiryReply }, juce::jmax(timeoutMs, 0));
    return identityOf(reply, familyCode);
}

DeviceInquiry::Identity DeviceInquiry::identityOf(const AnalyzedInformation& reply, int familyCode)
{
    Identity identity;
    // Anything other than an identity reply of at least 15 bytes yields the default identity: not
    // answered, member code -1.
    if (reply.kind != AnalyzedInformation::DeviceInquiryReply || reply.data.getSize() < 15)
        return identity;

    const auto* bytes = static_cast<const uint8_t*>(reply.data.getData());
    identity.answered = true;
    // Byte 5 must be the manufacturer, and bytes 6 and 7 form the family code low byte first: 0x12
    // and 0x01 give 0x0112.
    identity.ofTheFamily = bytes[5] == SysEx::manufacturer && (bytes[6] | (bytes[7] << 8)) == familyCode;
    identity.memberCode = bytes[8] | (bytes[9] << 8);
    // Only the low four bits of byte 2 count as the channel: 0x13 gives 3.
    identity.channel = bytes[2] & 0x0F;
    identity.version[0] = bytes[10];
    identity.version[1] = bytes[11];
    identity.version[2] = bytes[12];
    return identity;
}

bool DeviceInquiry::Identity::isSorvatone() const
{
    // Demands answered and ofTheFamily as well, so the default identity, with member code -1,
    // never qualifies.
    return answered && ofTheFamily && (memberCode == darkMemberCode || memberCode == standardMemberCode);
}
} // namespace x52718_midi
