// The program page's two costs a user feels. Paint: the whole "PROGRAM" page (table, favourites)
// drawn into a 1280 x 1024 image. Click-to-send: a row selected in the program table until the
// first byte of the program's dump reaches the instrument (after an identity exchange), which
// listens on a Unix socket for the socket backend, as the simulator program does, and answers at once.
#include "data/CQVWResource.h"
#include "app/CurrentProgramData.h"
#include "data/DataCenter.h"
#include "midi/MidiDeviceManager.h"
#include "platform/SocketMidiBackend.h"
#include "tools/simulator/SimulatedInstrument.h"
#include "ui/program/ProgramListComponent.h"
#include "ui/program/ProgramListController.h"
#include "ui/program/ProgramListView.h"
#include "ui/program/ProgramPaneComponent.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <vector>

// The simulated instrument lives in the test support code, which benchmarks do not link.

#include "bench/SocketInstrument.h"

namespace
{
using bench::Clock;

constexpr uint8_t currentProgramDumpFunction = 0x40;

void BM_PaintProgramPage(benchmark::State& state)
{
    ProgramPaneComponent page;
    page.setBounds(0, 0, 1280, 1024);
    juce::Image image(juce::Image::ARGB, 1280, 1024, true);
    for (auto _ : state)
    {
        juce::Graphics g(image);
        page.paintEntireComponent(g, true);
    }
}

// The socket and the ports, set up once for the process: the port layer binds its backend once.
struct ClickRig
{
    ClickRig()
    {
        connected = instrument.connectPorts();
    }

    bench::SocketInstrument instrument;
    bool connected = false;
};

ClickRig& clickRig()
{
    static ClickRig rig;
    return rig;
}

void BM_ClickToSend(benchmark::State& state)
{
    auto& rig = clickRig();
    auto& instrument = rig.instrument;
    if (! rig.connected)
    {
        state.SkipWithError("the instrument's socket or the ports did not open");
        return;
    }

    auto& library = x52718_data::DataCenter::getInstance()->libraryData;
    x52718_ui::ProgramListView view(&library);
    x52718_ui::ProgramListController controller(&library);
    ProgramListComponent list(&view, &controller);
    list.setRowHeight(25);
    list.setBounds(0, 0, 1280, 800);

    // Made before the first click, as start-up does: made during it, it would take the new
    // selection as its starting point and send nothing.
    x52718_data::CurrentProgramData::getInstance();
    std::vector<double> samples;
    int row = 0;
    for (auto _ : state)
    {
        row = (row + 1) % 20;
        instrument.arm(currentProgramDumpFunction);
        const auto clicked = Clock::now();
        list.getTable().selectRow(row);
        Clock::time_point arrived;
        if (! instrument.waitForArmedMessage(arrived))
        {
            state.SkipWithError("the program did not reach the instrument");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(arrived - clicked).count());
        samples.push_back(bench::milliseconds(arrived - clicked));
        // The dump's last bytes and the instrument's acknowledgement before the next click.
        juce::Thread::sleep(20);
    }
    bench::reportSpread(state, samples);
}
} // namespace

BENCHMARK(BM_PaintProgramPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickToSend)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (auto* manager = midi::MidiDeviceManager::getInstanceWithoutCreating())
        manager->closePorts();
    juce::DeletedAtShutdown::deleteAll();
    return 0;
}
