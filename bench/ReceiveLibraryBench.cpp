// Receives the whole library (identity, 200 programs, global data, 6 scales, 6 octaves: 214
// exchanges, about 108 KB of replies) from the simulated instrument on in-process ports, the
// way the Receive Library command does, and reports the time per library and per exchange. A
// second case cuts every reply into 64-byte chunks with timing clocks interleaved, as a slow
// cable would. The third paces the instrument's bytes at DIN MIDI speed both ways and sets the
// wall time of the receive against the time its bytes need on the cable: a ratio near 1 means
// the application itself adds next to nothing.
#include "data/CQVWResource.h"
#include "midi/MidiCommunicationError.h"
#include "midi/MidiDeviceManager.h"
#include "midi/ReceiveLibraryProcess.h"
#include "platform/VirtualMidiBackend.h"
#include "tools/simulator/SimulatedInstrument.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <chrono>

// The simulated instrument lives in the test support code, which benchmarks do not link;
// compiled here, the benchmark needs no build rule of its own.

namespace
{
constexpr int exchangesPerLibrary = 214;
constexpr int dinBytesPerSecond = 3125; // 31,250 baud, ten bits a byte

struct Rig
{
    Rig()
    {
        platform::MidiBackend::setCurrent(backend);
        const auto ports = instrument.connectTo(backend, "Bench sorvatone - Out", "Bench sorvatone - In");
        // The same path to the application, counting the reply bytes on the way.
        instrument.setOutput([this, source = ports.sourceIndex](const uint8_t* data, size_t size) {
            repliedBytes += size;
            backend->deliver(source, data, (int) size);
        });
        CQVWResource::getInstance();
        auto* manager = midi::MidiDeviceManager::getInstance();
        manager->setFamilyCode(2654);
        manager->setAutoScan(false);
        manager->setPreferredInputName("Bench sorvatone - Out");
        manager->setPreferredOutputName("Bench sorvatone - In");
        manager->getMidi().setSysExCompletionWait(50);
        connected = manager->openPorts();
    }

    std::shared_ptr<platform::VirtualMidiBackend> backend = std::make_shared<platform::VirtualMidiBackend>();
    svtn_test::SimulatedInstrument instrument;
    bool connected = false;
    std::atomic<size_t> repliedBytes { 0 };
};

Rig& rig()
{
    static Rig instance;
    return instance;
}

// One whole receive, as the command does it; false when it failed.
bool receiveOnce()
{
    x52718_data::LibraryData library;
    x52718_midi::ReceiveLibraryProcess process(library);
    if (process.execute() != MidiCommunicationError::NoError)
        return false;
    benchmark::DoNotOptimize(library.programData[199].binary.data());
    return true;
}

void receiveLibrary(benchmark::State& state, bool chunked)
{
    auto& r = rig();
    if (! r.connected)
    {
        state.SkipWithError("ports did not open");
        return;
    }
    std::vector<int> offsets;
    for (int offset = 64; offset < 600; offset += 64)
        offsets.push_back(offset);
    r.instrument.setSplitOffsets(chunked ? offsets : std::vector<int>{});
    r.instrument.setRealtimeInterleave(0xF8, chunked ? 32 : 0);

    for (auto _ : state)
    {
        if (! receiveOnce())
        {
            state.SkipWithError("the receive failed");
            return;
        }
    }
    const double exchanges = (double) exchangesPerLibrary * (double) state.iterations();
    state.counters["exchanges"] = benchmark::Counter(exchanges, benchmark::Counter::kIsRate);
    state.counters["per_exchange"] = benchmark::Counter(exchanges, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ReceiveLibrary(benchmark::State& state) { receiveLibrary(state, false); }
void BM_ReceiveLibraryChunkedWithClocks(benchmark::State& state) { receiveLibrary(state, true); }

// Wall time against cable time. The two directions take turns within an exchange (request,
// then reply), so the cable time is every byte either way at the DIN rate, one after another.
void BM_ReceiveLibraryAtDinSpeed(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    auto& r = rig();
    if (! r.connected)
    {
        state.SkipWithError("ports did not open");
        return;
    }
    r.instrument.setSplitOffsets({});
    r.instrument.setRealtimeInterleave(0xF8, 0);
    r.instrument.setWireRate(dinBytesPerSecond);

    double wallSeconds = 0.0;
    size_t requestBytes = 0;
    size_t replyBytes = 0;
    size_t requests = 0;
    for (auto _ : state)
    {
        r.instrument.clearLog();
        r.repliedBytes = 0;
        const auto start = Clock::now();
        const bool received = receiveOnce();
        wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(wallSeconds);
        if (! received)
        {
            state.SkipWithError("the receive failed");
            break;
        }
        const auto heard = r.instrument.getReceivedMessages();
        requests = heard.size();
        requestBytes = 0;
        for (const auto& message : heard)
            requestBytes += message.size();
        replyBytes = r.repliedBytes;
    }
    r.instrument.setWireRate(0);

    const double wireSeconds = (double) (requestBytes + replyBytes) / dinBytesPerSecond;
    state.counters["wall_s"] = wallSeconds;
    state.counters["wire_s"] = wireSeconds;
    state.counters["ratio"] = wireSeconds > 0.0 ? wallSeconds / wireSeconds : 0.0;
    state.counters["added_ms_per_exchange"] = requests > 0 ? (wallSeconds - wireSeconds) * 1000.0 / (double) requests : 0.0;
    state.counters["requests"] = (double) requests;
    state.counters["bytes_to_instrument"] = (double) requestBytes;
    state.counters["bytes_from_instrument"] = (double) replyBytes;
}
} // namespace

BENCHMARK(BM_ReceiveLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReceiveLibraryChunkedWithClocks)->Unit(benchmark::kMillisecond)->UseRealTime();
// One receive takes about 70 s of cable time: once is enough (--benchmark_repetitions for more).
BENCHMARK(BM_ReceiveLibraryAtDinSpeed)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rig().instrument.setOutput({});
    midi::MidiDeviceManager::getInstance()->closePorts();
    juce::DeletedAtShutdown::deleteAll();
    return 0;
}
