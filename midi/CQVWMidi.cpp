#include "midi/CQVWMidi.h"

#include <algorithm>
#include <cstdio>

CQVWMidi::CQVWMidi() : parser(*this) {}

CQVWMidi::~CQVWMidi()
{
    closeOutput();
    closeInput();
    disposeClient();
    // No setup change can ask for a reopen any more.
    cancelPendingUpdate();
}

bool CQVWMidi::createClient(const char* name)
{
    try
    {
        if (client != nullptr)
            throw "Client is already created.";
        if (name == nullptr)
            throw "Failed to create CFString.";
        client = platform::MidiBackend::getCurrent();
        if (client == nullptr)
            throw "Failed to call MIDIClientCreate().";
        client->addSetupListener(this);
        return true;
    }
    catch (const char*)
    {
        return false;
    }
}

bool CQVWMidi::disposeClient()
{
    if (client == nullptr)
        return true;
    client->removeSetupListener(this);
    client.reset();
    return true;
}

bool CQVWMidi::openInput(int sourceIndex)
{
    if (! openInputPort(sourceIndex))
        return false;
    keepInput = true;
    ++openings;
    return true;
}

bool CQVWMidi::openOutput(int destinationIndex)
{
    if (! openOutputPort(destinationIndex))
        return false;
    keepOutput = true;
    return true;
}

bool CQVWMidi::openInputPort(int sourceIndex)
{
    try
    {
        if (inputPort != nullptr)
            throw "MIDI IN already opened.";
        const auto names = client != nullptr ? client->getSourceNames() : juce::StringArray();
        if (sourceIndex < 0 || sourceIndex >= names.size())
            throw "Not found MIDI IN device.";
        // Nothing is parsing while no input is open.
        parser.reset();
        inputPort = client->openSource(sourceIndex, [this](const uint8_t* data, int size) { handleReceivedBytes(size, data); });
        if (inputPort == nullptr)
            throw "Faild to MIDIPortConnectSource().";
        inputIndex = sourceIndex;
        inputName = names[sourceIndex];
        return true;
    }
    catch (const char*)
    {
        return false;
    }
}

bool CQVWMidi::openOutputPort(int destinationIndex)
{
    try
    {
        if (outputPort != nullptr)
            throw "MIDI OUT already opened.";
        const auto names = client != nullptr ? client->getDestinationNames() : juce::StringArray();
        if (destinationIndex < 0 || destinationIndex >= names.size())
            throw "Not found MIDI Out device.";
        auto opened = client->openDestination(destinationIndex);
        if (opened == nullptr)
            throw "Faild to MIDIOutputPortCreate().";
        {
            // Counted with the handle's arrival, under the lock a send holds: a message that
            // goes out through the new port is never taken for one sent before it opened.
            std::lock_guard<std::mutex> lock(outputMutex);
            outputPort = std::move(opened);
            ++openings;
        }
        // The backend keeps no endpoint speed or entity properties; they read as unreadable.
        std::printf("Speed: %i\n", 0);
        std::printf("Embedded: %i\n", 255);
        outputIndex = destinationIndex;
        outputName = names[destinationIndex];
        return true;
    }
    catch (const char*)
    {
        return false;
    }
}

void CQVWMidi::closeInput()
{
    keepInput = false;
    closeInputPort();
}

void CQVWMidi::closeOutput()
{
    keepOutput = false;
    closeOutputPort();
}

bool CQVWMidi::reopenLostPorts()
{
    const auto inputReady = [this] { return ! keepInput || (inputPort != nullptr && ! inputPort->isLost()); };
    bool inputReopened = false;
    if (! inputReady())
    {
        closeInputPort();
        inputReopened = client != nullptr && openInputPort(client->getSourceNames().indexOf(inputName));
    }
    bool outputReopened = false;
    if (keepOutput && (outputPort == nullptr || outputPort->isLost()))
    {
        closeOutputPort();
        // An output without its input would carry requests whose replies nobody hears, and, not
        // being lost, would ask for no further reopen: it stays closed until the input is back.
        if (client != nullptr && inputReady())
            outputReopened = openOutputPort(client->getDestinationNames().indexOf(outputName));
    }
    // A pair reopened together counts once, when its output arrives.
    if (inputReopened && ! outputReopened)
        ++openings;
    return inputReady() && (! keepOutput || (outputPort != nullptr && ! outputPort->isLost()));
}

void CQVWMidi::closeInputPort()
{
    if (inputPort == nullptr)
        return;
    inputIndex = -1;
    // Joins the receive thread: no chunk is parsed after this.
    inputPort.reset();
}

void CQVWMidi::closeOutputPort()
{
    std::unique_ptr<platform::MidiBackend::Output> closing;
    {
        std::lock_guard<std::mutex> lock(outputMutex);
        if (outputPort == nullptr)
            return;
        outputIndex = -1;
        closing = std::move(outputPort);
    }
    // Joined outside the lock: a completion still running may wait for a listener that sends.
    closing.reset();
}

uint32_t CQVWMidi::send(const uint8_t* bytes, int length)
{
    if (bytes == nullptr || length <= 0)
        return openings.load();

    if (bytes[0] == 0xF0)
    {
        uint32_t opening = 0;
        {
            std::lock_guard<std::mutex> lock(outputMutex);
            opening = openings.load();
            askForReopenWhenLost();
            if (outputPort == nullptr)
                return opening;
            outputPort->sendSysEx(bytes, length, [this, length] { sysExSendCompleted(length); });
        }
        completionEvent.wait(sysExCompletionWaitMs);
        return opening;
    }

    uint8_t message[3] = { bytes[0], length > 1 ? bytes[1] : (uint8_t) 0, length > 2 ? bytes[2] : (uint8_t) 0 };
    std::lock_guard<std::mutex> lock(outputMutex);
    askForReopenWhenLost();
    if (outputPort != nullptr)
        outputPort->sendShort(message, CQVWMidiParser::getMessageLength(message[0]));
    return openings.load();
}

bool CQVWMidi::askToReopenIfLost()
{
    std::lock_guard<std::mutex> lock(outputMutex);
    return askForReopenWhenLost();
}

bool CQVWMidi::askForReopenWhenLost()
{
    // The ports reopen on the message thread, where they open and close. An exchange under way
    // sees the reopening in getOpenings and starts over: the instrument that is back may not be
    // the one it began with, or may hold another memory.
    const bool lost = keepOutput && (outputPort == nullptr || outputPort->isLost());
    if (lost)
        triggerAsyncUpdate();
    return lost;
}

void CQVWMidi::sysExSendCompleted(int length)
{
    {
        std::lock_guard<std::recursive_mutex> lock(listenerMutex);
        for (auto* listener : listeners)
            listener->sysExSent(this, length);
    }
    completionEvent.signal();
}

void CQVWMidi::addListener(CQVWMidiListener* listener)
{
    std::lock_guard<std::recursive_mutex> lock(listenerMutex);
    listeners.push_back(listener);
}

void CQVWMidi::removeListener(CQVWMidiListener* listener)
{
    std::lock_guard<std::recursive_mutex> lock(listenerMutex);
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it != listeners.end())
        listeners.erase(it);
}

void CQVWMidi::clearListeners()
{
    std::lock_guard<std::recursive_mutex> lock(listenerMutex);
    listeners.clear();
}

void CQVWMidi::handleReceivedBytes(int n, const uint8_t* bytes)
{
    if (n <= 0 || bytes == nullptr)
        return;
    parser.handleReceivedBytes(n, bytes);
}

void CQVWMidi::shortMessageParsed(const CQVWMidiMessage& message)
{
    std::lock_guard<std::recursive_mutex> lock(listenerMutex);
    for (auto* listener : listeners)
        listener->shortMessageReceived(this, message);
}

void CQVWMidi::sysExDataParsed(int count, const uint8_t* chunkStart)
{
    std::lock_guard<std::recursive_mutex> lock(listenerMutex);
    for (auto* listener : listeners)
        listener->sysExDataReceived(this, count, chunkStart);
}

void CQVWMidi::sysExParsed(int count, const uint8_t* chunkStart, const CQVWMidiMessage& message)
{
    std::lock_guard<std::recursive_mutex> lock(listenerMutex);
    for (auto* listener : listeners)
    {
        listener->sysExDataReceived(this, count, chunkStart);
        listener->sysExReceived(this, message);
    }
}

void CQVWMidi::midiSetupChanged()
{
    {
        std::lock_guard<std::recursive_mutex> lock(listenerMutex);
        for (auto* listener : listeners)
            listener->midiSetupChanged(this, 0, 0);
    }
    // A port that went may be back: ports open and close on the message thread.
    triggerAsyncUpdate();
}

void CQVWMidi::handleAsyncUpdate() { reopenLostPorts(); }

juce::String CQVWMidi::getSourceName(int index)
{
    const auto names = platform::MidiBackend::getCurrent()->getSourceNames();
    return juce::isPositiveAndBelow(index, names.size()) ? names[index] : juce::String();
}

juce::String CQVWMidi::getDestinationName(int index)
{
    const auto names = platform::MidiBackend::getCurrent()->getDestinationNames();
    return juce::isPositiveAndBelow(index, names.size()) ? names[index] : juce::String();
}

int CQVWMidi::getNumberOfSources() { return platform::MidiBackend::getCurrent()->getSourceNames().size(); }

int CQVWMidi::getNumberOfDestinations() { return platform::MidiBackend::getCurrent()->getDestinationNames().size(); }
