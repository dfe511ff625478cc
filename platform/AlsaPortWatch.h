#pragma once

#include <functional>
#include <map>

struct snd_seq_event;

namespace platform
{
// The far ports that the ALSA backend's open handles are connected to, and what the sequencer's
// announcements mean for them: a port or a client that goes takes our connection to it along,
// also when a port of the same name comes back later (a replugged cable), so the handles on it
// are lost. Apart from the sequencer calls, so that it is tested without a sequencer.
class AlsaPortWatch
{
public:
    // ownPort carries the connection to the far port (client, port).
    void add(int ownPort, int client, int port, std::function<void()> markLost);
    void remove(int ownPort);

    // One event from the sequencer's announce port. True when the set of ports may have changed.
    bool announce(const snd_seq_event& event);

private:
    struct FarPort
    {
        int client;
        int port;
        std::function<void()> markLost;
    };
    std::map<int, FarPort> watched;
};
} // namespace platform
