#pragma once

#include "base/ListenerHolder.h"
#include "base/Singleton.h"
#include "midi/CQVWMidi.h"
#include "midi/MidiDeviceManagerListener.h"
#include "midi/MidiDeviceScanner.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <mutex>

namespace midi
{
// True from the start of a device search until the manager has heard that it finished; the
// Exit command refuses to quit meanwhile. Message thread only.
inline bool deviceSearchRunning = false;

// The application's one MIDI connection to the instrument: owns the port layer and the device
// search, decides which source and destination to open (the ones the search found, or the
// ones named in the preferences) and keeps them open once they are open: a port whose
// connection went is opened anew at the next exchange, at the end of the next search and when
// the backend reports a setup change. Holds the device family code of every message header and
// the member code the identity exchange learns.
class MidiDeviceManager : public Singleton<MidiDeviceManager>,
                          public ListenerHolder<MidiDeviceManagerListener>,
                          public MidiDeviceScannerListener,
                          public juce::DeletedAtShutdown
{
public:
    MidiDeviceManager();
    ~MidiDeviceManager() override;

    // An exchange's opening: true when the connection is open afterwards. In auto-scan mode,
    // when nothing could be opened (no search yet, or the last one found nothing), this starts
    // a search, or one after the search under way, and returns false; the caller tries again
    // with openChosenPorts when its listeners hear that the search has finished. Once a pair is
    // open it stays the pair: ports of it whose connection went are opened anew, by name.
    bool openPorts();
    // The same without ever starting a search: opens what the last search found (auto-scan) or
    // the ports named in the preferences. For the end of a search.
    bool openChosenPorts();
    // A search for an exchange or for the user. While a background search runs it follows that
    // one, whose request may have gone out before the instrument was switched on; its listeners
    // hear only the end of the search that follows. One asked for already serves.
    void startDeviceScan();
    // The same for a search the user did not ask for (live sends look for the instrument): it
    // leaves deviceSearchRunning alone, so that it never holds up a quit. Nothing while a search
    // runs.
    void startBackgroundDeviceScan();
    // The search that was to follow the one under way is not wanted any more (its exchange was
    // cancelled).
    void dropSearchToFollow() noexcept { searchAgain = false; }
    // Empties the port layer's listener list and closes both ports; nothing when not connected.
    void closePorts();

    void deviceScanFinished() override;

    CQVWMidi& getMidi() noexcept { return midi; }
    MidiDeviceScanner& getScanner() noexcept { return scanner; }

    int getFamilyCode() const noexcept { return familyCode; }
    void setFamilyCode(int code) noexcept { familyCode = code; }
    // Written by the identity exchange on a worker thread, read by painting code.
    int getMemberCode() const noexcept { return memberCode.load(); }
    void setMemberCode(int code) noexcept { memberCode.store(code); }

    // The member code of the dark instrument, whose windows take the dark artwork and colours.
    static constexpr int darkMemberCode = 8;
    // Whether the instrument found is the dark one: the one place that asks. Read at every
    // paint, so it creates no manager (that would bring up the MIDI client); before any identity
    // reply, or without a manager, it is false.
    static bool isDarkDevice();

    bool isAutoScan() const noexcept { return autoScan; }
    void setAutoScan(bool shouldScan) noexcept { autoScan = shouldScan; }
    const juce::String& getPreferredInputName() const noexcept { return preferredInputName; }
    void setPreferredInputName(const juce::String& name) { preferredInputName = name; }
    const juce::String& getPreferredOutputName() const noexcept { return preferredOutputName; }
    void setPreferredOutputName(const juce::String& name) { preferredOutputName = name; }

    bool isConnected() const noexcept { return connected; }
    bool isScanDone() const noexcept { return scanDone; }

    // While set, an exchange takes the answer of the search that has just ended instead of
    // looking again: the start-up's automatic receive follows that search at once.
    void setLastSearchIsCurrent(bool isCurrent) noexcept { lastSearchIsCurrent = isCurrent; }

    // Held by the progress dialog for the whole of one modal exchange (message thread only).
    std::recursive_mutex& getCommunicationLock() noexcept { return communicationLock; }

private:
    bool openFoundPorts();
    bool openPortsByName();
    void beginScan(bool asked);

    MidiDeviceScanner scanner;
    CQVWMidi midi;
    int familyCode = -1;
    std::atomic<int> memberCode { -1 };
    bool connected = false;
    bool autoScan = true;
    bool scanDone = false;
    bool lastSearchIsCurrent = false;
    // Whether the search under way was asked for (not a background one), and whether another
    // search waits for its end.
    bool searchAsked = false;
    bool searchAgain = false;
    juce::String preferredInputName;
    juce::String preferredOutputName;
    std::recursive_mutex communicationLock;
};
} // namespace midi
