// The program page's two costs a user feels. Paint: the whole "PROGRAM" page (table, favourites)
// drawn into a 1280 x 1024 image. Click-to-send: a row selected in the program table until the
// program's dump has reached the simulated instrument (after an identity exchange), the
// instrument answering at once on an in-process port pair.
#include "app/CQVWResource.h"
#include "app/CurrentProgramData.h"
#include "data/DataCenter.h"
#include "midi/MidiDeviceManager.h"
#include "platform/VirtualMidiBackend.h"
#include "tests/support/SimulatedInstrument.h"
#include "ui/ProgramListComponent.h"
#include "ui/ProgramListController.h"
#include "ui/ProgramListView.h"
#include "ui/ProgramPaneComponent.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <chrono>
#include <thread>

// The simulated instrument lives in the test support code, which benchmarks do not link.
#include "tests/support/SimulatedInstrument.cpp"

namespace
{
using Clock = std::chrono::steady_clock;

// The simulated instrument on an in-process port pair, answering at once; the time a program
// reaches it is taken when the byte that starts its dump arrives.
struct Rig
{
    Rig()
    {
        platform::MidiBackend::setCurrent(backend);
        const auto ports = instrument.connectTo(backend, "Bench sorvatone - Out", "Bench sorvatone - In");
        CQVWResource::getInstance();
        auto* manager = midi::MidiDeviceManager::getInstance();
        manager->setFamilyCode(2654); // the simulated instrument's
        manager->setAutoScan(false);
        manager->setPreferredInputName("Bench sorvatone - Out");
        manager->setPreferredOutputName("Bench sorvatone - In");
        connected = manager->openPorts();
        juce::ignoreUnused(ports);
    }

    std::shared_ptr<platform::VirtualMidiBackend> backend = std::make_shared<platform::VirtualMidiBackend>();
    svtn_test::SimulatedInstrument instrument;
    bool connected = false;
};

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

void BM_ClickToSend(benchmark::State& state)
{
    Rig rig;
    if (! rig.connected)
    {
        state.SkipWithError("ports did not open");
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
    int row = 0;
    for (auto _ : state)
    {
        row = (row + 1) % 20;
        // The send is an identity exchange, then the program dump.
        const auto expectedCount = rig.instrument.getReceivedCount() + 2;
        const auto clicked = Clock::now();
        list.getTable().selectRow(row);
        const auto deadline = clicked + std::chrono::seconds(1);
        while (rig.instrument.getReceivedCount() < expectedCount && Clock::now() < deadline)
            std::this_thread::yield();
        const auto arrived = Clock::now();
        if (arrived >= deadline)
        {
            state.SkipWithError("the program did not reach the instrument");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(arrived - clicked).count());
    }
    midi::MidiDeviceManager::getInstance()->closePorts();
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
    juce::DeletedAtShutdown::deleteAll();
    return 0;
}
