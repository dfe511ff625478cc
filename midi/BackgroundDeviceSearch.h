#pragma once

#include "midi/MidiDeviceManagerListener.h"

#include <juce_events/juce_events.h>

#include <functional>

namespace x52718_midi
{
// Looks for the instrument without a word to the user, for live sends that found none: no
// dialog, no focus, and no hold on a quit. At most one search runs at a time and one starts per
// interval, however often it is asked; asked within the interval (or while a search runs), it
// starts the next when the interval is over. After every search that ended while it was wanted
// it calls the found function, which says whether the instrument can be reached now; once it
// can, nothing is wanted any more. Message thread only.
class BackgroundDeviceSearch : private midi::MidiDeviceManagerListener, private juce::Timer
{
public:
    static constexpr int shippedIntervalMs = 5000;

    explicit BackgroundDeviceSearch(std::function<bool()> instrumentReachable);
    ~BackgroundDeviceSearch() override;

    // A live send found no instrument.
    void request();
    // Nothing is wanted any more (a modal exchange takes over, or the values were sent).
    void cancel();

    void setInterval(int milliseconds) noexcept { intervalMs = milliseconds; }
    int getSearchesStarted() const noexcept { return searchesStarted; }

private:
    void deviceScanFinished() override;
    void timerCallback() override;

    std::function<bool()> reachable;
    bool wanted = false;
    bool askedDuringSearch = false;
    bool listening = false;
    bool startedOnce = false;
    juce::uint32 lastStart = 0;
    int intervalMs = shippedIntervalMs;
    int searchesStarted = 0;
};
} // namespace x52718_midi
