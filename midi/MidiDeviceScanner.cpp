#include "midi/MidiDeviceScanner.h"

#include "midi/CQVWMidiParser.h"
#include "midi/MidiCommunicationTimeouts.h"

namespace midi
{
namespace
{
// An installed silence check is asked this often while no reply has come.
constexpr int silenceCheckIntervalMs = 2;
} // namespace

// A source opened for the search, with a parser of its own: each source has its own receive
// thread and may split messages anywhere.
struct MidiDeviceScanner::OpenedInput : private CQVWMidiParser::Target
{
    OpenedInput(MidiDeviceScanner& ownerToUse, int index) : owner(ownerToUse), systemIndex(index), parser(*this) {}

    void shortMessageParsed(const CQVWMidiMessage&) override {}
    void sysExDataParsed(int, const uint8_t*) override {}
    void sysExParsed(int, const uint8_t*, const CQVWMidiMessage& message) override
    {
        owner.handleIncomingMidiMessage(systemIndex, message);
    }

    MidiDeviceScanner& owner;
    const int systemIndex;
    CQVWMidiParser parser;
    // Declared last: closed (and its thread joined) before the parser goes.
    std::unique_ptr<platform::MidiBackend::Input> device;
};

MidiDeviceScanner::MidiDeviceScanner() : juce::Thread("MidiDeviceScannerThread") {}

MidiDeviceScanner::~MidiDeviceScanner()
{
    // The thread sends through the opened destinations, so it stops before they close.
    signalThreadShouldExit();
    replyArrived.signal();
    waitForThreadToExit(-1);
    cancelPendingUpdate();
    closeDevices();
}

void MidiDeviceScanner::setTimings(int replyWaitMilliseconds, int settleMilliseconds)
{
    configuredReplyWait = replyWaitMilliseconds;
    settleMs = settleMilliseconds;
}

void MidiDeviceScanner::startScan(const int& familyCode, const int& memberCode)
{
    // A second search would reopen the devices the running one holds and race for its result.
    if (scanning)
        return;
    scanning = true;

    replyWait = configuredReplyWait;
    expectedFamilyCode = familyCode;
    expectedMemberCode = memberCode;
    backend = platform::MidiBackend::getCurrent();

    juce::Thread::sleep(settleMs);
    inputNames = backend->getSourceNames();
    outputNames = backend->getDestinationNames();
    if (inputNames.isEmpty() || outputNames.isEmpty())
    {
        triggerAsyncUpdate();
        return;
    }

    for (int i = 0; i < inputNames.size(); ++i)
    {
        auto input = std::make_unique<OpenedInput>(*this, i);
        auto* parser = &input->parser;
        input->device = backend->openSource(i, [parser](const uint8_t* data, int size) { parser->handleReceivedBytes(size, data); });
        if (input->device != nullptr)
            openedInputs.push_back(std::move(input));
    }
    for (int j = 0; j < outputNames.size(); ++j)
        if (auto output = backend->openDestination(j))
            openedOutputs.push_back({ std::move(output), j });

    juce::Thread::sleep(settleMs);
    startThread();
}

bool MidiDeviceScanner::isFound() const
{
    std::lock_guard<std::mutex> lock(resultMutex);
    return found;
}

int MidiDeviceScanner::getFoundInputIndex() const
{
    std::lock_guard<std::mutex> lock(resultMutex);
    return foundInputIndex;
}

int MidiDeviceScanner::getFoundOutputIndex() const
{
    std::lock_guard<std::mutex> lock(resultMutex);
    return foundOutputIndex;
}

void MidiDeviceScanner::run()
{
    {
        std::lock_guard<std::mutex> lock(resultMutex);
        found = false;
        foundInputIndex = -1;
        foundOutputIndex = -1;
    }
    // A reply that came after the previous search stopped waiting must not end this wait.
    replyArrived.reset();

    for (auto& output : openedOutputs)
    {
        const uint8_t request[] = { 0xF0, 0x7D, 0x50, 0x00, (uint8_t) (output.systemIndex & 0x7F), 0xF7 };
        output.device->sendSysEx(request, (int) sizeof(request), {});
    }

    waitForReply();
    triggerAsyncUpdate();
}

void MidiDeviceScanner::waitForReply()
{
    const auto silence = x52718_midi::MidiCommunicationTimeouts::getSilenceCheck();
    if (silence == nullptr)
    {
        replyArrived.wait(replyWait);
        return;
    }
    // A reply heard before the check said so has been handled by then: nothing more can end
    // this wait.
    const auto start = juce::Time::getMillisecondCounter();
    for (int elapsed = 0; elapsed <= replyWait; elapsed = (int) (juce::Time::getMillisecondCounter() - start))
        if (replyArrived.wait(silenceCheckIntervalMs) || (*silence)(replyWait - elapsed))
            return;
}

void MidiDeviceScanner::handleIncomingMidiMessage(int sourceIndex, const CQVWMidiMessage& message)
{
    if (message.getLength() != 15)
        return;
    if (message[0] != 0xF0 || message[1] != 0x7D || message[2] != 0x50 || message[3] != 0x01)
        return;
    const int family = ((message[7] & 0x7F) << 8) | (message[6] & 0x7F);
    if (family != expectedFamilyCode)
        return;
    const int member = ((message[9] & 0x7F) << 8) | (message[8] & 0x7F);
    const int expectedMember = expectedMemberCode;
    if (expectedMember != -1 && member != expectedMember)
        return;

    {
        // The first matching reply claims both indices at once; later ones change nothing.
        std::lock_guard<std::mutex> lock(resultMutex);
        if (found)
            return;
        foundInputIndex = sourceIndex;
        foundOutputIndex = message[5] & 0x7F;
        found = true;
    }
    replyArrived.signal();
}

void MidiDeviceScanner::handleAsyncUpdate()
{
    // The thread has triggered this as its last act; let it finish so the next search can
    // start it again.
    waitForThreadToExit(-1);
    closeDevices();
    scanning = false;
    callListeners([](MidiDeviceScannerListener& listener) { listener.deviceScanFinished(); });
}

void MidiDeviceScanner::closeDevices()
{
    if (openedInputs.empty() && openedOutputs.empty())
        return;
    juce::Thread::sleep(settleMs);
    while (! openedInputs.empty())
        openedInputs.pop_back();
    while (! openedOutputs.empty())
        openedOutputs.pop_back();
    inputNames.clear();
    outputNames.clear();
}
} // namespace midi
