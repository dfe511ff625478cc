// The simulated instrument on a Unix socket: accepts one connection at a time and answers the
// MIDI bytes that arrive on it as the instrument would.
//
//   sorvatone-simulator PATH [--member-code N] [--channel N] [--reply-delay MS]
//                       [--wire-rate BYTES_PER_SECOND] [--silent] [--log]
//
// Prints "listening PATH" once the socket accepts connections; with --log, every message
// received as a line of hex bytes. --wire-rate paces the bytes both ways as a MIDI cable
// would: 3125 is DIN speed; 0, the default, answers at once.

#include "tests/support/SimulatedInstrument.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
int usage()
{
    std::fprintf(stderr,
                 "usage: sorvatone-simulator PATH [--member-code N] [--channel N] [--reply-delay MS]\n"
                 "                           [--wire-rate BYTES_PER_SECOND] [--silent] [--log]\n");
    return 2;
}

void printMessages(const std::vector<svtn_test::SimulatedInstrument::Bytes>& messages, size_t from)
{
    for (size_t i = from; i < messages.size(); ++i)
    {
        std::string line;
        for (auto byte : messages[i])
        {
            char hex[4];
            std::snprintf(hex, sizeof(hex), line.empty() ? "%02X" : " %02X", byte);
            line += hex;
        }
        std::printf("%s\n", line.c_str());
    }
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();

    const std::string path = argv[1];
    svtn_test::SimulatedInstrument instrument;
    bool logMessages = false;
    for (int i = 2; i < argc; ++i)
    {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--member-code" && hasValue)
            instrument.setMemberCode(std::atoi(argv[++i]));
        else if (option == "--channel" && hasValue)
            instrument.setGlobalChannel(std::atoi(argv[++i]));
        else if (option == "--reply-delay" && hasValue)
            instrument.setReplyDelay(std::atoi(argv[++i]));
        else if (option == "--wire-rate" && hasValue)
            instrument.setWireRate(std::atoi(argv[++i]));
        else if (option == "--silent")
            instrument.setSilent(true);
        else if (option == "--log")
            logMessages = true;
        else
            return usage();
    }

    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof(address.sun_path))
        return usage();
    std::memcpy(address.sun_path, path.data(), path.size());

    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ::unlink(path.c_str());
    if (server < 0 || ::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
        || ::listen(server, 4) != 0)
    {
        std::fprintf(stderr, "sorvatone-simulator: cannot listen on %s: %s\n", path.c_str(), std::strerror(errno));
        return 1;
    }
    std::printf("listening %s\n", path.c_str());
    std::fflush(stdout);

    size_t printed = 0;
    for (;;)
    {
        const int client = ::accept(server, nullptr, nullptr);
        if (client < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        instrument.setOutput([client](const uint8_t* data, size_t size) {
            while (size > 0)
            {
                const auto written = ::send(client, data, size, MSG_NOSIGNAL);
                if (written < 0 && errno == EINTR)
                    continue;
                if (written <= 0)
                    return;
                data += written;
                size -= (size_t) written;
            }
        });

        uint8_t buffer[4096];
        for (;;)
        {
            const auto received = ::read(client, buffer, sizeof(buffer));
            if (received < 0 && errno == EINTR)
                continue;
            if (received <= 0)
                break;
            instrument.receiveBytes(buffer, (size_t) received);
            if (logMessages)
            {
                const auto messages = instrument.getReceivedMessages();
                printMessages(messages, printed);
                printed = messages.size();
            }
        }
        // No reply may go to a closed socket, or to the next client's.
        instrument.setOutput({});
        ::close(client);
    }
    ::close(server);
    ::unlink(path.c_str());
    return 0;
}
