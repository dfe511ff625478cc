#include "midi/MidiCommunicationProcess.h"

namespace midi
{
MidiCommunicationProcess::~MidiCommunicationProcess()
{
    cancelPendingUpdate();
}

void MidiCommunicationProcess::handleAsyncUpdate()
{
    callListeners([](MidiCommunicationProcessObserver& observer) { observer.midiCommunicationProcessChanged(); });
}

void MidiCommunicationProcess::publishChange()
{
    if (publishesChanges)
        triggerAsyncUpdate();
}

void MidiCommunicationProcess::setProgress(float newProgress)
{
    bool due = false;
    {
        std::lock_guard<std::recursive_mutex> lock(textLock);
        progress = newProgress;
        // An exchange moves its progress hundreds of times a second; the dialog can show it once
        // a frame, and each notice wakes the message thread. A change within a frame of the
        // last notice goes with the next one: the next progress after the frame, any text, or
        // the end of the exchange.
        const auto now = juce::Time::getMillisecondCounter();
        due = ! progressAnnounced || now - progressAnnouncedAt >= progressNoticeIntervalMs;
        if (due)
        {
            progressAnnounced = true;
            progressAnnouncedAt = now;
        }
    }
    if (due)
        publishChange();
}

void MidiCommunicationProcess::setStatusText(const juce::String& text)
{
    {
        std::lock_guard<std::recursive_mutex> lock(textLock);
        statusText = text;
    }
    publishChange();
}

void MidiCommunicationProcess::setDetailText(const juce::String& text)
{
    {
        std::lock_guard<std::recursive_mutex> lock(textLock);
        detailText = text;
    }
    publishChange();
}

float MidiCommunicationProcess::getProgress() const
{
    std::lock_guard<std::recursive_mutex> lock(textLock);
    return progress;
}

juce::String MidiCommunicationProcess::getStatusText() const
{
    std::lock_guard<std::recursive_mutex> lock(textLock);
    return statusText;
}

juce::String MidiCommunicationProcess::getDetailText() const
{
    std::lock_guard<std::recursive_mutex> lock(textLock);
    return detailText;
}
} // namespace midi
