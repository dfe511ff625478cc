#include "tests/support/ShellTestSupport.h"

#include "startup/StartupConfiguration.h"
#include "startup/sorvatoneLibrarianApplication.h"
#include "data/DataCenter.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/MidiCommunicationTimeouts.h"
#include "midi/MidiDeviceManager.h"
#include "platform/VirtualMidiBackend.h"
#include "ui/window/MainWindowManager.h"

#include <gtest/gtest.h>

namespace
{
using namespace svtn_shell_test;

// In-process ports that nothing answers on, with the device manager connected to them, so that a
// live send waits for its acknowledgement until it is stopped.
class ShutdownTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application object takes itself for the program's one application, as the
        // start-up macro would make it; here the test makes it.
        juce::JUCEApplicationBase::createInstance = [] { return static_cast<juce::JUCEApplicationBase*>(nullptr); };
        resetApplicationState();
        previousBackend = platform::MidiBackend::getCurrent();
        auto backend = std::make_shared<platform::VirtualMidiBackend>();
        backend->addSource(sourceName);
        backend->addDestination(destinationName);
        platform::MidiBackend::setCurrent(backend);

        x52718_midi::MidiCommunicationTimeouts timeouts;
        timeouts.currentDataAckMs = 10000;
        x52718_midi::MidiCommunicationTimeouts::set(timeouts);

        configureApplicationAtStartup();
    }

    void TearDown() override
    {
        resetApplicationState();
        x52718_midi::MidiCommunicationTimeouts::set({});
        platform::MidiBackend::setCurrent(previousBackend);
        juce::JUCEApplicationBase::createInstance = nullptr;
    }

    static midi::MidiDeviceManager& connectedDeviceManager()
    {
        auto* devices = midi::MidiDeviceManager::getInstance();
        devices->getMidi().setSysExCompletionWait(50);
        devices->setAutoScan(false);
        devices->setPreferredInputName(sourceName);
        devices->setPreferredOutputName(destinationName);
        EXPECT_TRUE(devices->openPorts());
        return *devices;
    }

    static constexpr const char* sourceName = "Shutdown Synth - MIDI Out";
    static constexpr const char* destinationName = "Shutdown Synth - MIDI In";
    std::shared_ptr<platform::MidiBackend> previousBackend;
};

// What the world looked like when the main window went.
struct WindowDeletionWatch : juce::ComponentListener
{
    void componentBeingDeleted(juce::Component&) override
    {
        deleted = true;
        portsConnected = midi::MidiDeviceManager::getInstance()->isConnected();
        auto* communication = x52718_midi::MidiCommunicationManager::getInstance();
        senderRunning = communication->getProgramTransmitter().isThreadRunning()
                        || communication->getTuneScaleTransmitter().isThreadRunning()
                        || communication->getTuneOctTransmitter().isThreadRunning();
    }
    bool deleted = false;
    bool portsConnected = true;
    bool senderRunning = true;
};

TEST_F(ShutdownTest, LiveSendersStopAndPortsCloseBeforeTheWindowGoes)
{
    sorvatoneLibrarianApplication app;
    auto& devices = connectedDeviceManager();
    auto* windows = x52718_ui::MainWindowManager::getInstance();
    windows->setMainWindow(std::make_unique<MainAppWindow>());
    WindowDeletionWatch watch;
    windows->getMainWindow()->addComponentListener(&watch);

    // One live send waits for an acknowledgement that never comes; the other two wait for it.
    auto* communication = x52718_midi::MidiCommunicationManager::getInstance();
    communication->transmitCurrentProgram(x52718_data::DataCenter::getInstance()->libraryData.getProgramData(0));
    communication->transmitCurrentTuneScale(x52718_data::TuneScaleData());
    communication->transmitCurrentTuneOct(x52718_data::TuneOctData());
    ASSERT_TRUE(communication->getProgramTransmitter().isThreadRunning());
    ASSERT_TRUE(communication->getTuneScaleTransmitter().isThreadRunning());
    ASSERT_TRUE(communication->getTuneOctTransmitter().isThreadRunning());

    app.shutdown();

    ASSERT_TRUE(watch.deleted);
    EXPECT_FALSE(watch.senderRunning);
    EXPECT_FALSE(watch.portsConnected);
    EXPECT_EQ(windows->getMainWindow(), nullptr);
    EXPECT_FALSE(devices.isConnected());
}

// A later start hands its command line over and ends without ever building a window; its
// shutdown must leave the MIDI connection alone.
TEST_F(ShutdownTest, WithoutAWindowShutdownDoesNothing)
{
    for (const bool managerExists : { false, true })
    {
        SCOPED_TRACE(managerExists ? "manager without a window" : "no window manager");
        sorvatoneLibrarianApplication app;
        auto& devices = connectedDeviceManager();
        if (managerExists)
            x52718_ui::MainWindowManager::getInstance();
        else
            delete x52718_ui::MainWindowManager::getInstanceWithoutCreating();

        app.shutdown();

        EXPECT_TRUE(devices.isConnected());
        if (auto* windows = x52718_ui::MainWindowManager::getInstanceWithoutCreating())
        {
            EXPECT_EQ(windows->getMainWindow(), nullptr);
        }
        devices.closePorts();
    }
}
} // namespace
