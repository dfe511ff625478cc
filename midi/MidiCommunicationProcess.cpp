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
    {
        std::lock_guard<std::recursive_mutex> lock(textLock);
        progress = newProgress;
    }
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
