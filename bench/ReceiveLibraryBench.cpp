// Receives the whole library (identity, 200 programs, global data, 6 scales, 6 octaves: 214
// exchanges, about 108 KB of replies) from the simulated instrument on in-process ports, the
// way the Receive Library command does, and reports the time per library. A second case cuts
// every reply into 64-byte chunks with timing clocks interleaved, as a slow cable would.
#include "app/CQVWResource.h"
#include "midi/MidiCommunicationError.h"
#include "midi/MidiDeviceManager.h"
#include "midi/ReceiveLibraryProcess.h"
#include "platform/VirtualMidiBackend.h"
#include "tests/support/SimulatedInstrument.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// The simulated instrument lives in the test support code, which benchmarks do not link;
// compiled here, the benchmark needs no build rule of its own.
#include "tests/support/SimulatedInstrument.cpp"

namespace
{
struct Rig
{
    Rig()
    {
        platform::MidiBackend::setCurrent(backend);
        instrument.connectTo(backend, "Bench sorvatone - Out", "Bench sorvatone - In");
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
};

Rig& rig()
{
    static Rig instance;
    return instance;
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
        x52718_data::LibraryData library;
        x52718_midi::ReceiveLibraryProcess process(library);
        if (process.execute() != MidiCommunicationError::NoError)
        {
            state.SkipWithError("the receive failed");
            return;
        }
        benchmark::DoNotOptimize(library.programData[199].binary.data());
    }
    state.counters["exchanges"] = benchmark::Counter(214.0 * (double) state.iterations(), benchmark::Counter::kIsRate);
}

void BM_ReceiveLibrary(benchmark::State& state) { receiveLibrary(state, false); }
void BM_ReceiveLibraryChunkedWithClocks(benchmark::State& state) { receiveLibrary(state, true); }
} // namespace

BENCHMARK(BM_ReceiveLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReceiveLibraryChunkedWithClocks)->Unit(benchmark::kMillisecond)->UseRealTime();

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
