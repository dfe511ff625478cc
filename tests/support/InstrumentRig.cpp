/*
 * Wires tests to a simulated instrument over an in-process MIDI backend, which is chosen once and
 * bound to the device manager's client. SilenceEndsWaits installs a check that ends protocol waits
 * early while nothing more can arrive. InstrumentTest builds one instrument per test, opens the
 * manager's ports to it and sets patient timeouts. WireTap and holdUntil let a test see and hold
 * each outgoing message, and settle polls until traffic has drained.
 */
#include "tests/support/InstrumentRig.h"

#include "data/CQVWResource.h"
#include "midi/MidiDeviceManager.h"

namespace proto_test
{
namespace
{
std::shared_ptr<platform::VirtualMidiBackend>& virtualBackend()
{
    // A function-local static, so all functions and tests in the process share one backend.
    static std::shared_ptr<platform::VirtualMidiBackend> backend;
    return backend;
}
} // namespace

void useVirtualBackend()
{
    auto& backend = virtualBackend();
    // Later calls return here, so the backend is made and made current once.
    if (backend != nullptr)
        return;
    backend = std::make_shared<platform::VirtualMidiBackend>();
    platform::MidiBackend::setCurrent(backend);

    // A manager made before the backend was chosen is bound to another one: rebind it.
    if (auto* manager = midi::MidiDeviceManager::getInstanceWithoutCreating())
    {
        manager->closePorts();
        manager->getMidi().disposeClient();
        manager->getMidi().createClient("MidiDevice");
    }
}

void rebindPortLayer(std::shared_ptr<platform::MidiBackend> backend)
{
    // This guarantees the in-process backend exists for the null case. The client is then disposed
    // and recreated under the new backend, with the ports left closed.
    useVirtualBackend();
    platform::MidiBackend::setCurrent(backend != nullptr ? backend : virtualBackend());
    auto* manager = midi::MidiDeviceManager::getInstance();
    manager->closePorts();
    manager->getMidi().disposeClient();
    manager->getMidi().createClient("MidiDevice");
}

struct SilenceEndsWaits::Watch
{
    // Shared by this object and the installed check, which holds its own pointer, so the data
    // outlives the object while a wait still calls the check.
    std::mutex mutex;
    std::vector<svtn_test::SimulatedInstrument*> instruments;
    std::shared_ptr<platform::VirtualMidiBackend> backend;
};

SilenceEndsWaits::SilenceEndsWaits(std::vector<svtn_test::SimulatedInstrument*> instruments,
                                   std::shared_ptr<platform::VirtualMidiBackend> backend)
    : watch(std::make_shared<Watch>())
{
    watch->instruments = std::move(instruments);
    watch->backend = std::move(backend);
    x52718_midi::MidiCommunicationTimeouts::setSilenceCheck([watch = watch](int remainingMs) {
        // The lock is held through the whole check, so the destructor's clearing waits for a check
        // that is running.
        std::lock_guard<std::mutex> lock(watch->mutex);
        // Quiet ports before: no request is still on its way to an instrument. Quiet after: a
        // reply sent before its instrument said so has been handed to the waiting side.
        if (watch->instruments.empty() || ! watch->backend->isQuiet())
            return false;
        for (const auto* instrument : watch->instruments)
            if (! instrument->staysSilentFor(remainingMs))
                return false;
        return watch->backend->isQuiet();
    });
}

SilenceEndsWaits::~SilenceEndsWaits()
{
    x52718_midi::MidiCommunicationTimeouts::setSilenceCheck({});
    // A wait that took the check before it was removed may still ask it.
    std::lock_guard<std::mutex> lock(watch->mutex);
    // With the list empty, any later call of a check a wait still holds returns false at once.
    watch->instruments.clear();
}

x52718_midi::MidiCommunicationTimeouts shortTimeouts()
{
    x52718_midi::MidiCommunicationTimeouts timeouts;
    // Every reply wait is 1000 ms, and stopping the thread gets 2000 ms.
    timeouts.identityReplyMs = shortTimeoutMs;
    timeouts.programReceiveMs = shortTimeoutMs;
    timeouts.globalReceiveMs = shortTimeoutMs;
    timeouts.tuningReceiveMs = shortTimeoutMs;
    timeouts.writeAckMs = shortTimeoutMs;
    timeouts.currentDataAckMs = shortTimeoutMs;
    timeouts.threadStopMs = 2000;
    return timeouts;
}

x52718_midi::MidiCommunicationTimeouts patientTimeouts()
{
    x52718_midi::MidiCommunicationTimeouts timeouts;
    // Every wait, thread stop included, gets 10000 ms.
    timeouts.identityReplyMs = timeouts.programReceiveMs = timeouts.globalReceiveMs = 10000;
    timeouts.tuningReceiveMs = timeouts.writeAckMs = timeouts.currentDataAckMs = 10000;
    timeouts.threadStopMs = 10000;
    return timeouts;
}

void InstrumentTest::SetUp()
{
    // The backend comes first, before the device manager is fetched, so a newly made manager binds
    // to it.
    useVirtualBackend();
    CQVWResource::getInstance();
    x52718_midi::MidiCommunicationTimeouts::set(patientTimeouts());

    // A counter gives each test its own port names; the third test uses "Simulated sorvatone 3 -
    // MIDI Out" as the application's input.
    static int instrumentNumber = 0;
    ++instrumentNumber;
    const auto sourceName = "Simulated sorvatone " + juce::String(instrumentNumber) + " - MIDI Out";
    const auto destinationName = "Simulated sorvatone " + juce::String(instrumentNumber) + " - MIDI In";
    instrument = std::make_unique<svtn_test::SimulatedInstrument>();
    instrument->connectTo(virtualBackend(), sourceName, destinationName);
    silenceEndsWaits = std::make_unique<SilenceEndsWaits>(std::vector { instrument.get() }, virtualBackend());

    auto* manager = midi::MidiDeviceManager::getInstance();
    manager->closePorts();
    manager->getMidi().setSysExCompletionWait(50);
    manager->setFamilyCode(2654);
    manager->setMemberCode(-1);
    manager->setAutoScan(false);
    manager->setPreferredInputName(sourceName);
    manager->setPreferredOutputName(destinationName);
    // ASSERT_TRUE ends SetUp at once if the named ports do not open.
    ASSERT_TRUE(manager->openPorts());
}

void InstrumentTest::TearDown()
{
    // Ports close before the silence check and the instrument go; then the default timeouts are
    // set back.
    midi::MidiDeviceManager::getInstance()->closePorts();
    silenceEndsWaits.reset();
    instrument.reset();
    x52718_midi::MidiCommunicationTimeouts::set({});
}

std::vector<Bytes> InstrumentTest::received(Request request) const
{
    std::vector<Bytes> matching;
    // Keeps each received message that the simulator classifies as the given request, in arrival
    // order.
    for (auto& message : instrument->getReceivedMessages())
        if (svtn_test::SimulatedInstrument::classify(message) == request)
            matching.push_back(message);
    return matching;
}

bool InstrumentTest::settle() const
{
    // Both port waits share one deadline taken here. The second catches replies the instrument
    // sent while it became idle.
    const auto end = juce::Time::getMillisecondCounter() + 10000;
    const auto portsQuiet = [end] {
        while (! virtualBackend()->isQuiet())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::Thread::sleep(1);
        }
        return true;
    };
    return portsQuiet() && instrument->waitUntilIdle(10000) && portsQuiet();
}

WireTap::WireTap(svtn_test::SimulatedInstrument& instrumentToTap, Hook hook) : instrument(instrumentToTap)
{
    auto& backend = virtualBackend();
    // The instrument's port is found by the name the manager prefers for output, which SetUp set.
    destinationIndex = backend->getDestinationNames().indexOf(midi::MidiDeviceManager::getInstance()->getPreferredOutputName());
    EXPECT_GE(destinationIndex, 0) << "the instrument's port is not listed";
    // The hook runs before the bytes reach the instrument. The receiver captures this, so it stays
    // valid only while the tap exists.
    backend->setDestinationReceiver(destinationIndex, [this, hook = std::move(hook)](const uint8_t* data, int size) {
        hook(Bytes(data, data + size));
        instrument.receiveBytes(data, (size_t) size);
    });
}

WireTap::~WireTap()
{
    auto* tapped = &instrument;
    // The replacement only forwards bytes, giving the instrument its port back without the hook.
    virtualBackend()->setDestinationReceiver(destinationIndex, [tapped](const uint8_t* data, int size) {
        tapped->receiveBytes(data, (size_t) size);
    });
}

void holdUntil(const std::function<bool()>& released)
{
    const auto end = juce::Time::getMillisecondCounter() + 10000;
    // Polls every millisecond and returns on release or at the deadline, without saying which.
    while (! released() && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep(1);
}

Bytes bytesOf(const juce::MemoryBlock& block)
{
    const auto* p = static_cast<const uint8_t*>(block.getData());
    return Bytes(p, p + block.getSize());
}

Bytes pattern(size_t size, int seed, bool sevenBit)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = (uint8_t) ((i * 131 + (size_t) seed * 17 + 5) & (sevenBit ? 0x7F : 0xFF));
    return bytes;
}
} // namespace proto_test
