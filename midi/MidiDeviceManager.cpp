#include "midi/MidiDeviceManager.h"

namespace midi
{
MidiDeviceManager::MidiDeviceManager()
{
    // Without a client no port opens; the manager goes on without one.
    midi.createClient("MidiDevice");
    scanner.addListener(this);
}

bool MidiDeviceManager::isDarkDevice()
{
    const auto* manager = getInstanceWithoutCreating();
    return manager != nullptr && manager->getMemberCode() == darkMemberCode;
}

MidiDeviceManager::~MidiDeviceManager()
{
    scanner.removeListener(this);
    // A search that can no longer report must not keep the Exit command refusing.
    if (scanner.isScanning())
        deviceSearchRunning = false;
    closePorts();
    midi.disposeClient();
}

bool MidiDeviceManager::openPorts()
{
    if (openChosenPorts())
        return true;
    // Not connected in auto-scan mode: the exchange looks for the instrument, also after a
    // search that found nothing, since the user may have switched it on since, as the
    // not-found message asks.
    if (! connected && autoScan && (! scanDone || ! lastSearchIsCurrent))
    {
        // A search under way may have sent its request before the instrument was switched on:
        // the exchange waits for its end and then looks itself.
        if (scanner.isScanning())
        {
            deviceSearchRunning = true;
            searchAgain = true;
        }
        else
        {
            startDeviceScan();
        }
    }
    return false;
}

bool MidiDeviceManager::openChosenPorts()
{
    // The chosen ports stay chosen; one whose connection went is opened anew for this exchange.
    if (connected)
        return midi.reopenLostPorts();
    connected = autoScan ? openFoundPorts() : openPortsByName();
    return connected;
}

bool MidiDeviceManager::openFoundPorts()
{
    if (! scanDone)
        return false;
    // The indices are positions in the port lists at the time of the search, used as they are.
    const int inputIndex = scanner.getFoundInputIndex();
    const int outputIndex = scanner.getFoundOutputIndex();
    if (inputIndex == -1 || outputIndex == -1)
        return false;
    if (! midi.openInput(inputIndex))
        return false;
    if (! midi.openOutput(outputIndex))
    {
        midi.closeInput();
        return false;
    }
    return true;
}

bool MidiDeviceManager::openPortsByName()
{
    const int sourceCount = CQVWMidi::getNumberOfSources();
    if (sourceCount == 0)
        return false;

    int inputIndex = -1;
    for (int i = 0; i < sourceCount && inputIndex < 0; ++i)
        if (CQVWMidi::getSourceName(i) == preferredInputName)
            inputIndex = i;
    if (inputIndex < 0 || ! midi.openInput(inputIndex))
        return false;

    int outputIndex = -1;
    const int destinationCount = CQVWMidi::getNumberOfDestinations();
    for (int j = 0; j < destinationCount && outputIndex < 0; ++j)
        if (CQVWMidi::getDestinationName(j) == preferredOutputName)
            outputIndex = j;
    if (outputIndex < 0 || ! midi.openOutput(outputIndex))
    {
        midi.closeInput();
        return false;
    }
    return true;
}

void MidiDeviceManager::startDeviceScan()
{
    deviceSearchRunning = true;
    if (scanner.isScanning())
        searchAgain = searchAgain || ! searchAsked;
    else
        beginScan(true);
}

void MidiDeviceManager::startBackgroundDeviceScan()
{
    if (! scanner.isScanning())
        beginScan(false);
}

void MidiDeviceManager::beginScan(bool asked)
{
    searchAsked = asked;
    scanDone = false;
    const int memberCodeNow = memberCode.load();
    scanner.startScan(familyCode, memberCodeNow);
}

void MidiDeviceManager::closePorts()
{
    if (! connected)
        return;
    midi.clearListeners();
    midi.closeInput();
    midi.closeOutput();
    connected = false;
}

void MidiDeviceManager::deviceScanFinished()
{
    scanDone = true;
    // A search is where a user looks for the instrument again.
    if (connected)
        midi.reopenLostPorts();
    if (searchAgain)
    {
        searchAgain = false;
        beginScan(true);
        return;
    }
    deviceSearchRunning = false;
    callListeners([](MidiDeviceManagerListener& listener) { listener.deviceScanFinished(); });
}
} // namespace midi
