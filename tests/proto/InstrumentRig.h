#pragma once

#include "midi/MidiCommunicationTimeouts.h"
#include "tests/support/SimulatedInstrument.h"

#include <gtest/gtest.h>

#include "platform/MidiBackend.h"

#include <memory>
#include <vector>

namespace proto_test
{
using Bytes = svtn_test::SimulatedInstrument::Bytes;
using Request = svtn_test::SimulatedInstrument::Request;
using Fault = svtn_test::SimulatedInstrument::Fault;
using Action = svtn_test::SimulatedInstrument::Action;

// Short waits: a silent instrument costs a fraction of a second per exchange.
constexpr int shortTimeoutMs = 200;

// Each test gets a fresh simulated instrument on in-process ports, and the device manager
// connected to it by name, with short protocol timeouts.
class InstrumentTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Messages the instrument received of one kind, in order.
    std::vector<Bytes> received(Request request) const;

    std::unique_ptr<svtn_test::SimulatedInstrument> instrument;
};

// Makes the in-process backend current before the device manager binds its client.
void useVirtualBackend();
// Binds the device manager's port layer, closed, to another backend (nullptr: the in-process one).
void rebindPortLayer(std::shared_ptr<platform::MidiBackend> backend);
x52718_midi::MidiCommunicationTimeouts shortTimeouts();
Bytes bytesOf(const juce::MemoryBlock& block);
Bytes pattern(size_t size, int seed, bool sevenBit = false);
} // namespace proto_test
