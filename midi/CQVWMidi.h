#pragma once

#include "midi/CQVWMidiListener.h"
#include "midi/CQVWMidiParser.h"
#include "platform/MidiBackend.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// The port layer every exchange with the instrument goes through: one client of the MIDI
// backend, at most one open source and one open destination, a parser that turns incoming
// chunks into whole messages for the listeners, and a send operation. It knows nothing of the
// instrument's protocol. Failures are reported as false only. A port whose connection goes (the
// instrument switched off, a cable pulled) is opened anew by its name when asked, when the
// backend reports a setup change and when a send or a wait for a reply finds it lost; the
// listeners stay. Every port opened counts, so that an exchange can tell that the instrument
// it began with may not be the one it now talks to.
class CQVWMidi : private CQVWMidiParser::Target,
                 private platform::MidiBackend::SetupListener,
                 private juce::AsyncUpdater
{
public:
    CQVWMidi();
    ~CQVWMidi() override;

    // Binds the layer to the process's current backend. Fails when a client exists.
    virtual bool createClient(const char* name);
    virtual bool disposeClient();

    bool openInput(int sourceIndex);
    bool openOutput(int destinationIndex);
    // When these return, no further chunk is parsed and no completion is reported.
    void closeInput();
    void closeOutput();

    // Each port opened here and not closed since whose connection has gone is closed and the
    // port of the same display name opened anew; one not listed now stays closed until a later
    // call, and so does the output while the input it answers through is away. True when every
    // such port is open and connected afterwards. Message thread.
    bool reopenLostPorts();

    // Sends one message: a system-exclusive one (first byte F0) whole, waiting until the
    // backend has written it or the completion wait has passed; otherwise the short message
    // whose length the status byte gives, missing bytes taken as 0. Nothing while no
    // destination is open. Returns the openings (as getOpenings counts them) of the port it
    // went through, or of none.
    uint32_t send(const uint8_t* bytes, int length);

    // How many times a port has been opened here; grows when a lost port is opened anew (once
    // for an input and output opened anew together).
    uint32_t getOpenings() const noexcept { return openings.load(); }
    // True when the destination opened here has lost its connection (or failed to reopen); a
    // reopen is then asked for on the message thread. Any thread.
    bool askToReopenIfLost();

    void addListener(CQVWMidiListener* listener);
    void removeListener(CQVWMidiListener* listener);
    void clearListeners();

    // The parser's entry: one chunk of incoming bytes (the receive thread calls it).
    void handleReceivedBytes(int n, const uint8_t* bytes);

    int getInputIndex() const noexcept { return inputIndex; }
    int getOutputIndex() const noexcept { return outputIndex; }

    // The longest a system-exclusive send waits for its completion; 500 ms as shipped.
    void setSysExCompletionWait(int milliseconds) noexcept { sysExCompletionWaitMs = milliseconds; }

    // Display names ("device - endpoint") and counts of the current backend's ports; "" for
    // an index that names no port.
    static juce::String getSourceName(int index);
    static juce::String getDestinationName(int index);
    static int getNumberOfSources();
    static int getNumberOfDestinations();

private:
    void shortMessageParsed(const CQVWMidiMessage& message) override;
    void sysExDataParsed(int count, const uint8_t* chunkStart) override;
    void sysExParsed(int count, const uint8_t* chunkStart, const CQVWMidiMessage& message) override;
    void midiSetupChanged() override;
    void handleAsyncUpdate() override;
    void sysExSendCompleted(int length);
    bool openInputPort(int sourceIndex);
    bool openOutputPort(int destinationIndex);
    void closeInputPort();
    void closeOutputPort();
    // Under the output lock. True when the kept destination is lost.
    bool askForReopenWhenLost();

    std::shared_ptr<platform::MidiBackend> client;
    std::unique_ptr<platform::MidiBackend::Input> inputPort;
    std::mutex outputMutex;
    std::unique_ptr<platform::MidiBackend::Output> outputPort;
    int inputIndex = -1;
    int outputIndex = -1;
    // The ports opened and not closed since, by display name: kept while a lost port is away.
    // Written on the message thread; the output's flag is read by senders.
    bool keepInput = false;
    std::atomic<bool> keepOutput { false };
    juce::String inputName;
    juce::String outputName;
    CQVWMidiParser parser;
    std::vector<CQVWMidiListener*> listeners;
    std::recursive_mutex listenerMutex;
    juce::WaitableEvent completionEvent;
    std::atomic<uint32_t> openings { 0 };
    int sysExCompletionWaitMs = 500;
};
