// A wheel step on a cent box of the tuning editor until the first byte of the tuning scale's dump
// reaches the instrument (after an identity exchange), which listens on a Unix socket for the
// socket backend, as the simulator program does, and answers at once. The live send as the user
// meets it when tuning by ear; the click on a program row is in ProgramPageBench.
#include "data/CQVWResource.h"
#include "app/TuningTabState.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/MidiDeviceManager.h"
#include "platform/SocketMidiBackend.h"
#include "tools/simulator/SimulatedInstrument.h"
#include "bench/WheelNotch.h"
#include "tuning/TuningEditComponent.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <memory>
#include <vector>

// The simulated instrument lives in the test support code, which benchmarks do not link.

#include "bench/SocketInstrument.h"

namespace
{
using bench::Clock;

constexpr uint8_t tuneScaleDumpFunction = 0x44;

struct Rig
{
    Rig()
    {
        connected = instrument.connectPorts();
        if (! connected)
            return;
        editor = std::make_unique<TuningEditComponent>();
        editor->handleUpdateNowIfNeeded();
    }

    bench::SocketInstrument instrument;
    bool connected = false;
    std::unique_ptr<TuningEditComponent> editor;
};

Rig& rig()
{
    static Rig instance;
    return instance;
}

void BM_WheelStepToFirstByte(benchmark::State& state)
{
    auto& r = rig();
    if (! r.connected)
    {
        state.SkipWithError("the instrument's socket or the ports did not open");
        return;
    }
    tuningTabShown = 1;
    auto& box = r.editor->getCentBox(0);
    std::vector<double> samples;
    bool up = true;
    for (auto _ : state)
    {
        r.instrument.arm(tuneScaleDumpFunction);
        const auto stepped = Clock::now();
        bench::wheelNotch(box, up);
        Clock::time_point arrived;
        if (! r.instrument.waitForArmedMessage(arrived))
        {
            state.SkipWithError("the scale did not reach the instrument");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(arrived - stepped).count());
        samples.push_back(bench::milliseconds(arrived - stepped));
        r.editor->handleUpdateNowIfNeeded(); // the deferred refresh, outside the timing
        // The dump's last bytes and the instrument's acknowledgement before the next step.
        r.instrument.instrument.waitUntilIdle(5000);
        juce::Thread::sleep(20);
        up = ! up;
    }
    tuningTabShown = 0;
    bench::reportSpread(state, samples);
}
} // namespace

BENCHMARK(BM_WheelStepToFirstByte)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rig().editor.reset();
    x52718_midi::MidiCommunicationManager::getInstance()->stopTransmitters();
    midi::MidiDeviceManager::getInstance()->closePorts();
    juce::DeletedAtShutdown::deleteAll();
    return 0;
}
