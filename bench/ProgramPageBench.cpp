// The program page's two costs a user feels. Paint: the whole "PROGRAM" page (table, favourites)
// drawn into a 1280 x 1024 image. Click-to-send: a row selected in the program table until the
// first byte of the program's dump reaches the instrument (after an identity exchange), which
// listens on a Unix socket for the socket backend, as the simulator program does, and answers at once.
#include "app/CQVWResource.h"
#include "app/CurrentProgramData.h"
#include "data/DataCenter.h"
#include "midi/MidiDeviceManager.h"
#include "platform/SocketMidiBackend.h"
#include "tests/support/SimulatedInstrument.h"
#include "ui/ProgramListComponent.h"
#include "ui/ProgramListController.h"
#include "ui/ProgramListView.h"
#include "ui/ProgramPaneComponent.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <chrono>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

// The simulated instrument lives in the test support code, which benchmarks do not link.
#include "tests/support/SimulatedInstrument.cpp"

namespace
{
using Clock = std::chrono::steady_clock;

// The instrument's end of a Unix socket, as the simulator program listens for the application's
// socket backend: notes when the first byte of the first program dump after arm() arrives, and
// hands every byte to the simulated instrument, whose answers go back at once.
class SocketInstrument
{
public:
    SocketInstrument()
    {
        path = juce::File::createTempFile(".sock").getFullPathName().toStdString();
        server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
        ::unlink(path.c_str());
        listening = ::bind(server, (sockaddr*) &address, sizeof(address)) == 0 && ::listen(server, 1) == 0;
        reader = std::thread([this] { run(); });
    }

    ~SocketInstrument()
    {
        ::shutdown(server, SHUT_RDWR);
        ::close(server);
        if (client >= 0)
            ::shutdown(client, SHUT_RDWR);
        reader.join();
        ::unlink(path.c_str());
    }

    void arm() { armed.store(true); }

    // The arrival of the program's first byte after arm(), waited for at most a second.
    bool waitForProgram(Clock::time_point& at)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(1);
        while (armed.load() && Clock::now() < deadline)
            std::this_thread::yield();
        at = firstByteAt.load();
        return ! armed.load();
    }

    std::string path;
    bool listening = false;

private:
    void run()
    {
        client = ::accept(server, nullptr, nullptr);
        if (client < 0)
            return;
        instrument.setOutput([this](const uint8_t* data, size_t size) { (void) ::send(client, data, size, MSG_NOSIGNAL); });
        uint8_t buffer[4096];
        for (;;)
        {
            const auto received = ::read(client, buffer, sizeof(buffer));
            if (received <= 0)
                break;
            const auto now = Clock::now();
            // The function byte is the seventh of a message; the dump follows an identity exchange.
            for (ssize_t i = 0; i < received; ++i)
            {
                if (buffer[i] == 0xF0)
                {
                    position = 0;
                    messageStart = now;
                }
                else if (position >= 0 && ++position == 6 && buffer[i] == programDumpFunction && armed.load())
                {
                    firstByteAt.store(messageStart);
                    armed.store(false);
                }
            }
            instrument.receiveBytes(buffer, (size_t) received);
        }
        instrument.setOutput({});
        ::close(client);
    }

    static constexpr uint8_t programDumpFunction = 0x40;
    int server = -1;
    int client = -1;
    int position = -1;
    Clock::time_point messageStart;
    svtn_test::SimulatedInstrument instrument;
    std::atomic<bool> armed { false };
    std::atomic<Clock::time_point> firstByteAt {};
    std::thread reader;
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

// The socket and the ports, set up once for the process: the port layer binds its backend once.
struct ClickRig
{
    ClickRig()
    {
        if (! instrument.listening)
            return;
        platform::MidiBackend::setCurrent(std::make_shared<platform::SocketMidiBackend>(instrument.path));
        CQVWResource::getInstance();
        auto* manager = midi::MidiDeviceManager::getInstance();
        manager->setFamilyCode(2654); // the simulated instrument's
        manager->setAutoScan(false);
        manager->setPreferredInputName(platform::SocketMidiBackend::portName);
        manager->setPreferredOutputName(platform::SocketMidiBackend::portName);
        connected = manager->openPorts();
    }

    SocketInstrument instrument;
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
    int row = 0;
    for (auto _ : state)
    {
        row = (row + 1) % 20;
        instrument.arm();
        const auto clicked = Clock::now();
        list.getTable().selectRow(row);
        Clock::time_point arrived;
        if (! instrument.waitForProgram(arrived))
        {
            state.SkipWithError("the program did not reach the instrument");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(arrived - clicked).count());
        // The dump's last bytes and the instrument's acknowledgement before the next click.
        juce::Thread::sleep(20);
    }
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
