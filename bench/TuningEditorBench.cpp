// The tuning editor: a full paint of its page into an image (the editor alone; the whole tab, the
// pane's background with the editor on it, at the size the main window gives it; and the window's
// content with the tab shown: background, header, tab bar and tab), and the
// time from one step of a cent box (a wheel notch) to the moment the simulated instrument has
// heard the tuning with the new value. At DIN speed the 393-byte scale needs about 126 ms on the cable, so a run of quick
// steps must reach the instrument as few sends of the newest value, never as a queue of all.
#include "data/CQVWResource.h"
#include "app/TuningState.h"
#include "app/TuningTabState.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/MidiDeviceManager.h"
#include "platform/VirtualMidiBackend.h"
#include "tools/simulator/SimulatedInstrument.h"
#include "bench/WheelNotch.h"
#include "tuning/TuningEditComponent.h"
#include "tuning/TuningPaneComponent.h"
#include "ui/window/MainComponent.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>

// The simulated instrument lives in the test support code, which benchmarks do not link.

namespace
{
constexpr int dinBytesPerSecond = 3125; // 31,250 baud, ten bits a byte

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
        connected = manager->openPorts();
        editor = std::make_unique<TuningEditComponent>();
        editor->handleUpdateNowIfNeeded();
    }

    std::shared_ptr<platform::VirtualMidiBackend> backend = std::make_shared<platform::VirtualMidiBackend>();
    svtn_test::SimulatedInstrument instrument;
    bool connected = false;
    std::unique_ptr<TuningEditComponent> editor;
};

Rig& rig()
{
    static Rig instance;
    return instance;
}

// Waits until the instrument's edit buffer holds the working copy's entry 60.
bool instrumentHasEntry60(int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end)
    {
        const auto heard = rig().instrument.getEditScale();
        if (heard.size() >= 183 && heard[180] == tuneScaleEditBuffer[180] && heard[181] == tuneScaleEditBuffer[181]
            && heard[182] == tuneScaleEditBuffer[182])
            return true;
        std::this_thread::yield();
    }
    return false;
}

// Paints the whole component into an image of its size, once per iteration.
void paintRepeatedly(benchmark::State& state, juce::Component& component)
{
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g(image);
        component.paintEntireComponent(g, true);
    }
    benchmark::DoNotOptimize(image.getPixelAt(300, 300));
}

void BM_TuningEditorFullPaint(benchmark::State& state)
{
    paintRepeatedly(state, *rig().editor);
}

void BM_TuningPageFullPaint(benchmark::State& state)
{
    TuningPaneComponent pane;
    pane.setBounds(0, 0, 840, 490); // the tab's content area in an 840 x 520 window
    pane.getTuningEditComponent()->handleUpdateNowIfNeeded();
    paintRepeatedly(state, pane);
}

void BM_MicrotuningWindowFullPaint(benchmark::State& state)
{
    MainComponent content;
    content.getTabs().setCurrentTabIndex(1, false);
    paintRepeatedly(state, content);
}

void stepToSend(benchmark::State& state, int wireRate)
{
    auto& r = rig();
    if (! r.connected)
    {
        state.SkipWithError("ports did not open");
        return;
    }
    r.instrument.setWireRate(wireRate);
    tuningTabShown = 1;
    auto& box = r.editor->getCentBox(0);
    bool up = true;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        bench::wheelNotch(box, up);
        if (! instrumentHasEntry60(5000))
        {
            state.SkipWithError("the instrument did not hear the step");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        r.editor->handleUpdateNowIfNeeded(); // the deferred refresh, outside the timing
        r.instrument.waitUntilIdle(5000);
        x52718_midi::MidiCommunicationManager::getInstance()->getTuneScaleTransmitter().stop();
        up = ! up;
    }
    r.instrument.setWireRate(0);
    tuningTabShown = 0;
}

void BM_StepToSend(benchmark::State& state) { stepToSend(state, 0); }
void BM_StepToSendAtDinSpeed(benchmark::State& state) { stepToSend(state, dinBytesPerSecond); }

// Twenty quick notches at DIN speed: how long until the instrument holds the last value, and how
// many scales went over the cable for them.
void BM_TwentyStepsAtDinSpeed(benchmark::State& state)
{
    auto& r = rig();
    if (! r.connected)
    {
        state.SkipWithError("ports did not open");
        return;
    }
    r.instrument.setWireRate(dinBytesPerSecond);
    tuningTabShown = 1;
    auto& box = r.editor->getCentBox(0);
    box.setValue(-30, juce::dontSendNotification);
    size_t scalesSent = 0;
    for (auto _ : state)
    {
        r.instrument.clearLog();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i)
            bench::wheelNotch(box, state.iterations() % 2 == 0);
        if (! instrumentHasEntry60(10000))
        {
            state.SkipWithError("the instrument did not hear the last step");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        r.instrument.waitUntilIdle(10000);
        scalesSent = (size_t) r.instrument.countReceived(svtn_test::SimulatedInstrument::Request::scaleWrite);
        r.editor->handleUpdateNowIfNeeded();
        x52718_midi::MidiCommunicationManager::getInstance()->getTuneScaleTransmitter().stop();
    }
    state.counters["scales_on_the_cable"] = (double) scalesSent;
    r.instrument.setWireRate(0);
    tuningTabShown = 0;
}
} // namespace

BENCHMARK(BM_TuningEditorFullPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TuningPageFullPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MicrotuningWindowFullPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepToSend)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_StepToSendAtDinSpeed)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_TwentyStepsAtDinSpeed)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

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
