// The whole-library receive as the user meets it: the Receive Library command, with its progress
// dialog on the screen and its modal loop, in front of a window that shows the program page,
// against the simulated instrument answering at once over the socket backend. Timed at the
// socket: from the first request byte, through the last reply, to the window's first paint after
// the received library was applied; beside it the instrument's own time (from the end of each
// request to its answer, summed). Against the protocol alone (ReceiveLibraryBench) this shows what
// the window, the loop and the threads add. Needs an X display (xvfb-run).
#include "data/CQVWResource.h"
#include "app/DataChangeBroadcaster.h"
#include "app/DataChangeObserver.h"
#include "midi/MidiDeviceManager.h"
#include "menu/ApplicationMenuManager.h"
#include "menu/CommandIds.h"
#include "platform/SocketMidiBackend.h"
#include "tools/simulator/SimulatedInstrument.h"
#include "ui/dialogs/MidiCommunicationWindow.h"
#include "ui/program/ProgramPaneComponent.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <dlfcn.h>
#include <memory>
#include <string>
#include <vector>

// The simulated instrument lives in the test support code, which benchmarks do not link.

#include "bench/SocketInstrument.h"

namespace
{
using bench::Clock;

// As in a standalone application, X errors (a request on a window that was just destroyed) are
// ignored; Xlib's own handler would end the process.
void ignoreXErrors()
{
    if (void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL))
    {
        using ErrorHandler = int (*)(void*, void*);
        using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
        if (auto setErrorHandler = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler")))
            setErrorHandler([](void*, void*) { return 0; });
    }
}

// Lies over the whole page and notes every paint of the window: the framework paints every
// component that meets the area being redrawn. It also notes when the library change was
// announced, so that the first paint after it is the one that shows the received library.
class PaintWatch : public juce::Component, private data::DataChangeObserver
{
public:
    PaintWatch()
    {
        setInterceptsMouseClicks(false, false);
        data::DataChangeBroadcaster::getInstance()->addListener(this);
    }
    ~PaintWatch() override { data::DataChangeBroadcaster::getInstance()->removeListener(this); }

    void paint(juce::Graphics&) override
    {
        if (! announced)
            return;
        ++paintsAfterChange;
        if (! painted)
        {
            paintedAt = Clock::now();
            painted = true;
        }
    }

    void reset()
    {
        announced = painted = false;
        paintsAfterChange = 0;
    }

    bool announced = false;
    bool painted = false;
    int paintsAfterChange = 0;
    Clock::time_point paintedAt;

private:
    void dataChanged() override { announced = true; }
};

struct Rig
{
    Rig()
    {
        connected = instrument.connectPorts();
        if (! connected)
            return;
        window = std::make_unique<juce::DocumentWindow>("Receive bench", juce::Colours::white, 0);
        auto content = std::make_unique<juce::Component>();
        content->setSize(1280, 900);
        page.setBounds(content->getLocalBounds());
        watch.setBounds(content->getLocalBounds());
        content->addAndMakeVisible(page);
        content->addAndMakeVisible(watch);
        window->setContentOwned(content.release(), true);
        window->setUsingNativeTitleBar(true);
        window->setTopLeftPosition(0, 0);
        window->setVisible(true);
    }

    ~Rig()
    {
        if (window != nullptr)
            if (auto* content = window->getContentComponent())
                content->removeAllChildren();
        window.reset();
        midi::MidiDeviceManager::getInstance()->closePorts();
    }

    bench::SocketInstrument instrument;
    bool connected = false;
    ProgramPaneComponent page;
    PaintWatch watch;
    std::unique_ptr<juce::DocumentWindow> window;
};

void BM_ReceiveLibraryInTheWindow(benchmark::State& state)
{
    ignoreXErrors();
    juce::ScopedJuceInitialiser_GUI gui;
    ui::MidiCommunicationWindow::install();
    {
        Rig rig;
        if (! rig.connected)
        {
            state.SkipWithError("the simulated instrument could not be reached");
            return;
        }
        auto& commands = x52718_menu::ApplicationMenuManager::getInstance()->commandManager;
        // The window is on the screen and painted before the first receive.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(200);

        std::vector<double> whole, toLastReply, afterLastReply, instrumentTime, windowPaints;
        for (auto _ : state)
        {
            rig.watch.reset();
            rig.instrument.startRecording();
            commands.invoke(juce::ApplicationCommandTarget::InvocationInfo(x52718_menu::CommandIds::midiReceiveLibrary), false);
            for (int waited = 0; ! rig.watch.painted && waited < 2000; waited += 1)
                juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
            const auto record = rig.instrument.stopRecording();
            if (! rig.watch.painted || record.requests != 214 || record.replies != record.requests)
            {
                const auto why = "the receive did not end in a painted window: " + std::to_string(record.requests)
                                 + " requests, " + std::to_string(record.replies) + " replies, "
                                 + (rig.watch.announced ? "announced" : "not announced");
                state.SkipWithError(why.c_str());
                break;
            }
            const auto total = rig.watch.paintedAt - record.firstRequestByte;
            state.SetIterationTime(std::chrono::duration<double>(total).count());
            whole.push_back(bench::milliseconds(total));
            toLastReply.push_back(bench::milliseconds(record.lastReplyWritten - record.firstRequestByte));
            afterLastReply.push_back(bench::milliseconds(rig.watch.paintedAt - record.lastReplyWritten));
            instrumentTime.push_back(bench::milliseconds(record.instrumentTime));
            // Frames still due from this receive stay out of the next one, and are counted.
            juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
            windowPaints.push_back(rig.watch.paintsAfterChange);
        }
        bench::reportSpread(state, whole, "whole_");
        bench::reportSpread(state, toLastReply, "to_last_reply_");
        bench::reportSpread(state, afterLastReply, "last_reply_to_paint_");
        bench::reportSpread(state, instrumentTime, "instrument_");
        // How often the window behind the dialog was painted from the dialog's end to 100 ms after.
        bench::reportSpread(state, windowPaints, "window_paints_after_", "");
    }
    juce::DeletedAtShutdown::deleteAll();
}
BENCHMARK(BM_ReceiveLibraryInTheWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
} // namespace

BENCHMARK_MAIN();
