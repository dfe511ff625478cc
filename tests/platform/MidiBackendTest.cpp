// The MIDI backends on their own, below the port layer: which one the environment chooses, what a
// socket backend offers with nothing listening, and how the ALSA backend reads the sequencer's
// announcements.
#include "platform/AlsaMidiBackend.h"
#include "platform/AlsaPortWatch.h"
#include "platform/SocketMidiBackend.h"
#include "platform/VirtualMidiBackend.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <alsa/asoundlib.h>

#include <cstdlib>
#include <string>

using svtn_test::ScopedTempFolder;

TEST(SocketBridge, PortsAreListedButDoNotOpenWhenNothingListens)
{
    ScopedTempFolder folder;
    platform::SocketMidiBackend backend(folder.file("nobody.sock").getFullPathName());
    EXPECT_EQ(backend.getSourceNames(), juce::StringArray { "Socket Bridge - MIDI" });
    EXPECT_EQ(backend.getDestinationNames(), juce::StringArray { "Socket Bridge - MIDI" });
    EXPECT_EQ(backend.openSource(0, [](const uint8_t*, int) {}), nullptr);
    EXPECT_EQ(backend.openDestination(0), nullptr);
}

TEST(MidiBackendChoice, TheEnvironmentVariableChoosesTheBackend)
{
    const char* saved = std::getenv("SVTN_MIDI_BACKEND");
    const std::string restore = saved != nullptr ? saved : "";

    struct Case
    {
        const char* value; // nullptr: unset
        const char* expected;
    };
    const Case cases[] = { { nullptr, "alsa" }, { "alsa", "alsa" }, { "virtual", "virtual" }, { "socket:/tmp/x.sock", "socket" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value != nullptr ? c.value : "(unset)");
        if (c.value != nullptr)
            setenv("SVTN_MIDI_BACKEND", c.value, 1);
        else
            unsetenv("SVTN_MIDI_BACKEND");
        platform::MidiBackend::setCurrent(nullptr);
        const auto backend = platform::MidiBackend::getCurrent();
        const juce::String kind = dynamic_cast<platform::AlsaMidiBackend*>(backend.get()) != nullptr      ? "alsa"
                                  : dynamic_cast<platform::VirtualMidiBackend*>(backend.get()) != nullptr ? "virtual"
                                  : dynamic_cast<platform::SocketMidiBackend*>(backend.get()) != nullptr  ? "socket"
                                                                                                         : "?";
        EXPECT_EQ(kind, c.expected);
        EXPECT_EQ(platform::MidiBackend::getCurrent(), backend); // chosen once, then kept
    }

    if (saved != nullptr)
        setenv("SVTN_MIDI_BACKEND", restore.c_str(), 1);
    else
        unsetenv("SVTN_MIDI_BACKEND");
    platform::MidiBackend::setCurrent(nullptr);
}

// The sequencer announces every port and client that comes or goes. A handle whose far port, or
// that port's client, goes is lost; another port of the same client going, or a port coming,
// leaves it alone (a port that comes back is opened anew by the port layer, by its name).
TEST(AlsaBackend, AnnouncementsOfAPortOrClientThatWentLoseTheHandlesOnIt)
{
    struct Case
    {
        const char* what;
        unsigned char type;
        int client, port;
        bool inputLost, outputLost, setupChanged;
    };
    const Case cases[] = {
        { "the instrument's output port goes", SND_SEQ_EVENT_PORT_EXIT, 24, 0, true, false, true },
        { "the instrument's client goes", SND_SEQ_EVENT_CLIENT_EXIT, 24, 0, true, true, true },
        { "another port of the client goes", SND_SEQ_EVENT_PORT_EXIT, 24, 2, false, false, true },
        { "another client's port 0 goes", SND_SEQ_EVENT_PORT_EXIT, 28, 0, false, false, true },
        { "a port comes", SND_SEQ_EVENT_PORT_START, 24, 0, false, false, true },
        { "a note on the announce port", SND_SEQ_EVENT_NOTEON, 24, 0, false, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        bool inputLost = false, outputLost = false, closedLost = false;
        platform::AlsaPortWatch watch;
        watch.add(3, 24, 0, [&] { inputLost = true; });  // our port 3 reads 24:0
        watch.add(4, 24, 1, [&] { outputLost = true; }); // our port 4 writes to 24:1
        watch.add(5, 24, 0, [&] { closedLost = true; });
        watch.remove(5);

        snd_seq_event_t event {};
        event.type = c.type;
        event.data.addr.client = (unsigned char) c.client;
        event.data.addr.port = (unsigned char) c.port;
        EXPECT_EQ(watch.announce(event), c.setupChanged);
        EXPECT_EQ(inputLost, c.inputLost);
        EXPECT_EQ(outputLost, c.outputLost);
        EXPECT_FALSE(closedLost);
    }
}
