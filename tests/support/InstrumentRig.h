#pragma once

#include "midi/MidiCommunicationTimeouts.h"
#include "tools/simulator/SimulatedInstrument.h"

#include <gtest/gtest.h>

#include "platform/MidiBackend.h"
#include "platform/VirtualMidiBackend.h"

#include <functional>
#include <memory>
#include <vector>

namespace proto_test
{
using Bytes = svtn_test::SimulatedInstrument::Bytes;
using Request = svtn_test::SimulatedInstrument::Request;
using Fault = svtn_test::SimulatedInstrument::Fault;
using Action = svtn_test::SimulatedInstrument::Action;

// Short waits, for tests where a wait must run out on the clock (a reply held back longer than
// the wait, or a test without the silence check below). The instrument answers within a
// millisecond or two, so every answer that does come is still well inside the wait, a thousand
// times over, even when a loaded machine stalls the test for a good part of a second; a test
// that needs only a few waits to run out keeps the patient ones around the rest.
constexpr int shortTimeoutMs = 1000;

// While it lives, a wait for the instrument with nothing to take (an exchange's, a device
// search's) ends as soon as the instruments on the ports are known to stay silent for the rest
// of it (nothing on its way in either direction, no reply due in time), with the result of a
// wait that ran out: a silent instrument costs no real seconds.
class SilenceEndsWaits
{
public:
    SilenceEndsWaits(std::vector<svtn_test::SimulatedInstrument*> instruments,
                     std::shared_ptr<platform::VirtualMidiBackend> backend);
    ~SilenceEndsWaits();

    SilenceEndsWaits(const SilenceEndsWaits&) = delete;
    SilenceEndsWaits& operator=(const SilenceEndsWaits&) = delete;

private:
    struct Watch;
    std::shared_ptr<Watch> watch;
};

// Each test gets a fresh simulated instrument on in-process ports, and the device manager
// connected to it by name, with patient protocol timeouts (a test that needs a wait to run out
// installs shortTimeouts()) that end early where the instrument stays silent.
class InstrumentTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Messages the instrument received of one kind, in order.
    std::vector<Bytes> received(Request request) const;

    // Waits, 10 s at the most, until the ports carry nothing and the instrument has heard and
    // answered everything: what the application has sent and been sent by then is delivered.
    bool settle() const;

    std::unique_ptr<svtn_test::SimulatedInstrument> instrument;
    // Reset by a test whose waits must run out on the clock.
    std::unique_ptr<SilenceEndsWaits> silenceEndsWaits;
};

// Shows every message the application sends to the instrument of the test to a hook, on the
// sending side, before the instrument hears it: nothing the message asks for can be answered
// before the hook returns, so the hook sees the application exactly as it was when it sent the
// message, and a hook that waits holds the exchange there. The instrument gets its port back
// when the tap goes.
class WireTap
{
public:
    using Hook = std::function<void(const Bytes& message)>;

    WireTap(svtn_test::SimulatedInstrument& instrument, Hook hook);
    ~WireTap();

    WireTap(const WireTap&) = delete;
    WireTap& operator=(const WireTap&) = delete;

private:
    svtn_test::SimulatedInstrument& instrument;
    int destinationIndex = -1;
};

// For a tap's hook: holds the message on the wire until released() holds, 10 s at the most (a
// test that never releases fails on what it then sees instead of hanging).
void holdUntil(const std::function<bool()>& released);

// Makes the in-process backend current before the device manager binds its client.
void useVirtualBackend();
// Binds the device manager's port layer, closed, to another backend (nullptr: the in-process one).
void rebindPortLayer(std::shared_ptr<platform::MidiBackend> backend);
x52718_midi::MidiCommunicationTimeouts shortTimeouts();
// Waits so long that no answer that is coming runs into one, even on a busy machine, and a test
// that holds a request back for a while never does either.
x52718_midi::MidiCommunicationTimeouts patientTimeouts();
Bytes bytesOf(const juce::MemoryBlock& block);
Bytes pattern(size_t size, int seed, bool sevenBit = false);
} // namespace proto_test
