#pragma once

#include "base/ListenerHolder.h"
#include "midi/CQVWMidiMessage.h"
#include "midi/MidiDeviceScannerListener.h"
#include "platform/MidiBackend.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace midi
{
// Finds the instrument among all ports of the MIDI backend: opens every source and
// destination, sends the search request out of every destination and takes the first reply of
// the expected device family heard on any source. The pair (source that heard it, destination
// whose index the reply echoes) is the result.
class MidiDeviceScanner : public ListenerHolder<MidiDeviceScannerListener>,
                          public juce::Thread,
                          public juce::AsyncUpdater
{
public:
    static constexpr int shippedReplyWaitMs = 1500;
    static constexpr int shippedSettleMs = 100;

    MidiDeviceScanner();
    ~MidiDeviceScanner() override;

    // The search's listeners, not the thread's.
    using ListenerHolder<MidiDeviceScannerListener>::addListener;
    using ListenerHolder<MidiDeviceScannerListener>::removeListener;

    // Message thread. Ignored while a search runs (until its end has been delivered). The
    // outcome arrives as deviceScanFinished on the message thread.
    void startScan(const int& familyCode, const int& memberCode);

    // Valid once deviceScanFinished has been delivered. A search that ended at once because
    // the backend listed no source or no destination leaves the previous values.
    bool isFound() const;
    int getFoundInputIndex() const;
    int getFoundOutputIndex() const;

    // True from startScan until its deviceScanFinished has been delivered.
    bool isScanning() const noexcept { return scanning; }

    // How long the thread waits for a reply, and the pause before listing, before sending and
    // before closing the devices.
    void setTimings(int replyWaitMilliseconds, int settleMilliseconds);

    // A complete message heard on the source at that position of the backend's list; called
    // on the source's receive thread.
    void handleIncomingMidiMessage(int sourceIndex, const CQVWMidiMessage& message);

    void run() override;
    void handleAsyncUpdate() override;

private:
    struct OpenedInput;
    struct OpenedOutput
    {
        std::unique_ptr<platform::MidiBackend::Output> device;
        int systemIndex = -1;
    };

    void closeDevices();
    // Until a matching reply has come or the reply wait has passed.
    void waitForReply();

    std::shared_ptr<platform::MidiBackend> backend;
    std::vector<std::unique_ptr<OpenedInput>> openedInputs;
    std::vector<OpenedOutput> openedOutputs;
    juce::StringArray inputNames;
    juce::StringArray outputNames;
    std::atomic<int> expectedFamilyCode { -1 };
    std::atomic<int> expectedMemberCode { -1 };

    mutable std::mutex resultMutex;
    bool found = false;
    int foundInputIndex = -1;
    int foundOutputIndex = -1;
    juce::WaitableEvent replyArrived;

    int replyWait = shippedReplyWaitMs;
    int configuredReplyWait = shippedReplyWaitMs;
    int settleMs = shippedSettleMs;
    bool scanning = false;
};
} // namespace midi
