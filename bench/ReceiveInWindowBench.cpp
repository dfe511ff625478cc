// The whole-library receive as the user meets it: the Receive Library exchange run through the
// communication manager, with its progress dialog on the screen and its modal loop, against the
// simulated instrument program answering at once over the socket backend. Against the protocol
// alone (ReceiveLibraryBench) this shows what the window, the loop and the socket add.
// Needs an X display (xvfb-run).
#include "app/CQVWResource.h"
#include "data/LibraryData.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/MidiDeviceManager.h"
#include "midi/ReceiveLibraryProcess.h"
#include "platform/SocketMidiBackend.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <dlfcn.h>
#include <memory>

namespace
{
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

struct Rig
{
    Rig()
    {
        socket = folder.getChildFile("instrument.sock");
        if (! simulator.start(juce::StringArray { SVTN_SIMULATOR_PATH, socket.getFullPathName() }))
            return;
        // The socket exists once the program listens.
        for (int waited = 0; ! socket.exists(); waited += 10)
        {
            if (waited > 10000)
                return;
            juce::Thread::sleep(10);
        }

        platform::MidiBackend::setCurrent(std::make_shared<platform::SocketMidiBackend>(socket.getFullPathName()));
        CQVWResource::getInstance();
        auto* manager = midi::MidiDeviceManager::getInstance();
        manager->setFamilyCode(2654);
        manager->setAutoScan(false);
        manager->setPreferredInputName(platform::SocketMidiBackend::portName);
        manager->setPreferredOutputName(platform::SocketMidiBackend::portName);
        connected = manager->openPorts();
    }

    ~Rig()
    {
        midi::MidiDeviceManager::getInstance()->closePorts();
        simulator.kill();
        folder.deleteRecursively();
    }

    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("svtn-bench", "");
    juce::File socket;
    juce::ChildProcess simulator;
    bool connected = false;
    bool folderMade = folder.createDirectory().wasOk();
};

void BM_ReceiveLibraryInTheWindow(benchmark::State& state)
{
    ignoreXErrors();
    juce::ScopedJuceInitialiser_GUI gui;
    Rig rig;
    if (! rig.connected)
    {
        state.SkipWithError("the simulated instrument could not be reached");
        return;
    }
    auto* communication = x52718_midi::MidiCommunicationManager::getInstance();
    for (auto _ : state)
    {
        auto library = std::make_unique<x52718_data::LibraryData>();
        communication->busy = true;
        int result = 1;
        {
            x52718_midi::ReceiveLibraryProcess process(*library);
            result = communication->execute(process);
        }
        communication->busy = false;
        if (result != 0)
        {
            state.SkipWithError("the receive failed");
            break;
        }
    }
}
BENCHMARK(BM_ReceiveLibraryInTheWindow)->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace

BENCHMARK_MAIN();
