#include "midi/CommunicationProcessFrame.h"

#include "app/CQVWResource.h"
#include "midi/DeviceInquiry.h"
#include "midi/MidiCommunicationError.h"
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
    setProgress(0.0f);
    setStatusText(CQVWResource::getString(statusKey));
    setDetailText({});

    DeviceInquiry inquiry(getMidi());
    prepareTask(inquiry);
    const int result = inquiry.inquire();
    if (result != MidiCommunicationError::NoError)
        return fail(result);
    channel = inquiry.getChannel();
    return result;
}

void CommunicationProcessFrame::prepareTask(MidiCommunicationTask& task) const
{
    if (abandonWaitsOnStop)
        task.setStopWaitingWhenThreadExits(getRunningThread());
}

int CommunicationProcessFrame::fail(int code)
{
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
