/*
 * Keeps, for each of our ports, the far port it connects to, and turns sequencer announcements
 * into lost marks and a setup-changed answer.
 */
#include "platform/AlsaPortWatch.h"

#include <alsa/asoundlib.h>

namespace platform
{
void AlsaPortWatch::add(int ownPort, int client, int port, std::function<void()> markLost)
{
    watched[ownPort] = { client, port, std::move(markLost) };
}

void AlsaPortWatch::remove(int ownPort) { watched.erase(ownPort); }

// A client exit marks the handles on every port of that client; a port exit marks only those on
// that port. Any client or port start, exit or change returns true.
bool AlsaPortWatch::announce(const snd_seq_event& event)
{
    const bool clientGone = event.type == SND_SEQ_EVENT_CLIENT_EXIT;
    if (clientGone || event.type == SND_SEQ_EVENT_PORT_EXIT)
        for (const auto& entry : watched)
            if (entry.second.client == event.data.addr.client && (clientGone || entry.second.port == event.data.addr.port))
                entry.second.markLost();
    return event.type >= SND_SEQ_EVENT_CLIENT_START && event.type <= SND_SEQ_EVENT_PORT_CHANGE;
}
} // namespace platform
