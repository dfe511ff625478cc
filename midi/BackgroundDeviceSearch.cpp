#include "midi/BackgroundDeviceSearch.h"

#include "midi/MidiDeviceManager.h"
#include "platform/MidiBackend.h"

namespace x52718_midi
{
BackgroundDeviceSearch::BackgroundDeviceSearch(std::function<bool()> instrumentReachable)
    : reachable(std::move(instrumentReachable))
{
}

BackgroundDeviceSearch::~BackgroundDeviceSearch()
{
    stopTimer();
    if (listening)
        if (auto* devices = midi::MidiDeviceManager::getInstanceWithoutCreating())
            devices->removeListener(this);
}

void BackgroundDeviceSearch::request()
{
    auto* devices = midi::MidiDeviceManager::getInstance();
    if (! listening)
    {
        devices->addListener(this);
        listening = true;
    }
    wanted = true;
    // The end of the search under way is heard; whether another follows is decided there.
    if (devices->getScanner().isScanning())
    {
        askedDuringSearch = true;
        return;
    }
    const auto sinceLast = (int) (juce::Time::getMillisecondCounter() - lastStart);
    if (startedOnce && sinceLast < intervalMs)
    {
        if (! isTimerRunning())
            startTimer(juce::jmax(1, intervalMs - sinceLast));
        return;
    }
    // With no port listed there is nothing to find, and a search would only hold the window for
    // its settling pauses; the next send looks again.
    const auto backend = platform::MidiBackend::getCurrent();
    if (backend->getSourceNames().isEmpty() || backend->getDestinationNames().isEmpty())
        return;
    stopTimer();
    askedDuringSearch = false;
    startedOnce = true;
    lastStart = juce::Time::getMillisecondCounter();
    ++searchesStarted;
    devices->startBackgroundDeviceScan();
}

void BackgroundDeviceSearch::cancel()
{
    wanted = false;
    askedDuringSearch = false;
    stopTimer();
}

void BackgroundDeviceSearch::deviceScanFinished()
{
    if (! wanted)
        return;
    if (reachable())
    {
        cancel();
        return;
    }
    // A send that came while the search ran may have come after the instrument was switched on.
    if (askedDuringSearch)
        request();
}

void BackgroundDeviceSearch::timerCallback()
{
    stopTimer();
    if (wanted)
        request();
}
} // namespace x52718_midi
