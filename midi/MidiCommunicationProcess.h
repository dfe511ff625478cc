#pragma once

#include "base/ListenerHolder.h"
#include "midi/MidiCommunicationProcessObserver.h"

#include <juce_events/juce_events.h>

#include <mutex>

namespace midi
{
// A user-visible exchange with the instrument: runs on its own thread and publishes its
// progress (0 to 1) and two texts, which observers read on the message thread after the
// asynchronous notice.
class MidiCommunicationProcess : public ListenerHolder<MidiCommunicationProcessObserver>, public juce::AsyncUpdater
{
public:
    MidiCommunicationProcess() = default;
    ~MidiCommunicationProcess() override;

    // Runs the exchange and returns its communication result code.
    virtual int execute() = 0;
    virtual bool isSucceeded(int code) = 0;
    virtual juce::String getTitle() = 0;
    virtual bool isCancellable() = 0;

    void handleAsyncUpdate() override;

    // Progress is announced at most once a frame; texts at once, with the progress of the moment.
    static constexpr juce::uint32 progressNoticeIntervalMs = 16;
    void setProgress(float newProgress);
    void setStatusText(const juce::String& text);
    void setDetailText(const juce::String& text);
    float getProgress() const;
    juce::String getStatusText() const;
    juce::String getDetailText() const;

    // The thread that runs execute; the cancel test asks it whether it should exit.
    void setRunningThread(juce::Thread* thread) noexcept { runningThread = thread; }
    juce::Thread* getRunningThread() const noexcept { return runningThread; }

protected:
    // A process that nobody watches (a live send) is made, run and deleted on a thread of its
    // own. It must not post notices: one being delivered on the message thread while that
    // thread deletes the process would call into a destroyed object.
    void stopPublishingChanges() noexcept { publishesChanges = false; }

private:
    void publishChange();

    bool publishesChanges = true;
    float progress = 0.0f;
    mutable std::recursive_mutex textLock;
    juce::String statusText;
    juce::String detailText;
    juce::Thread* runningThread = nullptr;
    bool progressAnnounced = false;
    juce::uint32 progressAnnouncedAt = 0;
};
} // namespace midi
