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
    AnalyzedInformation reply;
    sendRequest(SysEx::identityRequest());
    waitForAnalyzedInformation(reply, { AnalyzedInformation::DeviceInquiryReply },
                               MidiCommunicationTimeouts::get().identityReplyMs);
    if (reply.kind != AnalyzedInformation::DeviceInquiryReply || reply.data.getSize() < 15)
        return MidiCommunicationError::Timeout;

    const auto* bytes = static_cast<const uint8_t*>(reply.data.getData());
    const int replyFamily = bytes[6] | (bytes[7] << 8);
    if (bytes[5] != SysEx::manufacturer || replyFamily != familyCode)
        return MidiCommunicationError::TargetDevice;

    auto* manager = midi::MidiDeviceManager::getInstance();
    const int memberCode = bytes[8] | (bytes[9] << 8);
    if (memberCode == darkMemberCode || memberCode == standardMemberCode)
        manager->setMemberCode(memberCode);

    postColourSchemeUpdate();

    if (memberCode != darkMemberCode && memberCode != standardMemberCode)
        return MidiCommunicationError::TargetDevice;

    channel = bytes[2] & 0x0F;
    version[0] = bytes[10];
    version[1] = bytes[11];
    version[2] = bytes[12];
    return MidiCommunicationError::NoError;
}
} // namespace x52718_midi
