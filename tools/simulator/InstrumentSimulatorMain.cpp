// The simulated instrument on a Unix socket: accepts one connection at a time and answers the
// MIDI bytes that arrive on it as the instrument would.
//
//   sorvatone-simulator PATH [--member-code N] [--channel N] [--reply-delay MS]
//                       [--wire-rate BYTES_PER_SECOND] [--memory-shift N] [--silent] [--log]
//                       [--stray-instrument CHANNEL] [--stray-identity] [--thru]
//                       [--double-program N] [--panel-change-at-program N]
//   sorvatone-simulator --help
//
// Prints "listening PATH" once the socket accepts connections; with --log, every message
// received as a line of hex bytes, and "connected" and "disconnected" where a connection begins
// and ends (a test sees the application open its ports), and "library" and a digest of what a
// library holds of the memory (programs, favourites, user tunings) at the start and after each
// connection, with "global" and a digest of its global data outside the favourites. --wire-rate
// paces the bytes both ways as a MIDI cable would: 3125 is DIN speed; 0, the default, answers at
// once. --memory-shift makes another instrument's memory.
//
// Two options put a second device on the same line, as a MIDI merger or a thru chain does; it
// hears what the application sends and its messages are merged into the instrument's replies.
// --stray-instrument is another sorvatone, of another memory (other programs, tunings, favourites
// and global settings), on the given channel: it answers each request the application makes of
// the instrument (not the identity request) as if it had been made of it, at once and on its own
// channel, so that its dumps and acknowledgements come unasked, ahead of an instrument that has a
// reply delay. --stray-identity is another maker's device that answers every identity request
// at once, ahead of the instrument.
//
// Three options make one instrument's line repeat or change under an exchange: --thru sends
// every message the application sends back to it, ahead of the instrument's reply (a soft thru or
// a thru loop through a merger); --double-program N sends the answer to every request about
// program N (its dump, the Ack of its write) twice, as a merger that doubles a message; and
// --panel-change-at-program N changes global byte 10 (as the front panel would) when a write or
// request of program N arrives.
//
// PATH may name a socket left behind by an earlier run, never any other file: the program would
// otherwise replace a user's file with its socket. The socket goes away when the program ends
// on SIGTERM or SIGINT.

#include "tools/simulator/SimulatedInstrument.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace
{
constexpr const char* usageText =
    "usage: sorvatone-simulator PATH [--member-code N] [--channel N] [--reply-delay MS]\n"
    "                           [--wire-rate BYTES_PER_SECOND] [--memory-shift N] [--silent] [--log]\n"
    "                           [--stray-instrument CHANNEL] [--stray-identity] [--thru]\n"
    "                           [--double-program N] [--panel-change-at-program N]\n"
    "       sorvatone-simulator --help\n"
    "\n"
    "The simulated sorvatone instrument, listening on the Unix socket PATH. Start the application\n"
    "with SVTN_MIDI_BACKEND=socket:PATH to use it.\n"
    "  --member-code N       answer as this member of the family (8: the dark instrument)\n"
    "  --channel N           the global MIDI channel (0 to 15)\n"
    "  --reply-delay MS      wait this long before every reply\n"
    "  --wire-rate RATE      pace the bytes both ways (3125: a DIN MIDI cable; 0: at once)\n"
    "  --memory-shift N      another memory: program, scale and octave n hold what n + N holds\n"
    "                        by default, and the favourites name programs N further on\n"
    "  --silent              never answer, until SIGUSR1 switches it on\n"
    "  --stray-instrument CH another sorvatone, of another memory, on channel CH shares the\n"
    "                        line: it answers each request for the instrument at once as if\n"
    "                        it were for it, on its own channel\n"
    "  --stray-identity      another maker's device shares the line and answers every\n"
    "                        identity request at once\n"
    "  --thru                every message received goes back to the application, ahead of\n"
    "                        the reply, as through a thru loop\n"
    "  --double-program N    the answer to every request about program N (0 to 199) goes\n"
    "                        out twice, as from a merger that doubles a message\n"
    "  --panel-change-at-program N\n"
    "                        global byte 10 is changed, as on the front panel, when program N\n"
    "                        is written or asked for\n"
    "  --log                 print every message received as a line of hex bytes,\n"
    "                        \"connected\" and \"disconnected\" where a connection begins and ends,\n"
    "                        and \"library\" and a digest of the memory a library holds at the\n"
    "                        start and after each connection, and \"global\" and a digest of\n"
    "                        its global data outside the favourites\n";

int usage()
{
    std::fputs(usageText, stderr);
    return 2;
}

// A wrong option or value, named, then the usage.
int mistake(const std::string& what)
{
    std::fprintf(stderr, "sorvatone-simulator: %s\n", what.c_str());
    return usage();
}

// The option's value as a whole number from low to high; false when it is anything else.
bool wholeNumber(const char* text, long low, long high, int& value)
{
    if (text == nullptr || *text == 0)
        return false;
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    if (errno != 0 || *end != 0 || number < low || number > high)
        return false;
    value = static_cast<int>(number);
    return true;
}

// The socket's path, for the signal handler (which may only make async-signal-safe calls).
char socketPath[sizeof(sockaddr_un::sun_path)] = {};

void removeSocketAndEnd(int signalNumber)
{
    ::unlink(socketPath);
    // Ends as the signal would have ended the program, so the starter sees why.
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

// Empty when PATH can take the socket; else why not. A stale socket (nobody listening) is
// replaced; a live one belongs to another running program.
std::string checkSocketPath(const std::string& path, const sockaddr_un& address)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return errno == ENOENT ? std::string() : std::strerror(errno);
    if (! S_ISSOCK(status.st_mode))
        return "it exists and is not a socket";

    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return std::strerror(errno);
    const bool listening = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(probe);
    if (listening)
        return "another program listens on it";
    ::unlink(path.c_str());
    return {};
}

// Another instrument's memory: each item holds what the item `shift` places on holds by default.
void shiftMemory(svtn_test::SimulatedInstrument& instrument, int shift)
{
    using Instrument = svtn_test::SimulatedInstrument;
    std::vector<Instrument::Bytes> programs, scales, octaves;
    for (int n = 0; n < Instrument::numPrograms; ++n)
        programs.push_back(instrument.getProgram(n));
    for (int n = 0; n < Instrument::numScales; ++n)
        scales.push_back(instrument.getScale(n));
    for (int n = 0; n < Instrument::numOctaves; ++n)
        octaves.push_back(instrument.getOctave(n));
    for (int n = 0; n < Instrument::numPrograms; ++n)
        instrument.setProgram(n, programs[(size_t) ((n + shift) % Instrument::numPrograms)]);
    for (int n = 0; n < Instrument::numScales; ++n)
        instrument.setScale(n, scales[(size_t) ((n + shift) % Instrument::numScales)]);
    for (int n = 0; n < Instrument::numOctaves; ++n)
        instrument.setOctave(n, octaves[(size_t) ((n + shift) % Instrument::numOctaves)]);
    auto global = instrument.getGlobalData();
    for (size_t slot = 64; slot < 72; ++slot)
        global[slot] = (uint8_t) ((global[slot] + shift) % Instrument::numPrograms);
    instrument.setGlobalData(global);
}

// "library" and a 64-bit FNV-1a digest of the programs, the favourite slots and the user tunings.
void printLibraryDigest(const svtn_test::SimulatedInstrument& instrument)
{
    using Instrument = svtn_test::SimulatedInstrument;
    uint64_t digest = 14695981039346656037ull;
    const auto add = [&digest](const Instrument::Bytes& bytes) {
        for (auto byte : bytes)
            digest = (digest ^ byte) * 1099511628211ull;
    };
    for (int n = 0; n < Instrument::numPrograms; ++n)
        add(instrument.getProgram(n));
    const auto global = instrument.getGlobalData();
    add(Instrument::Bytes(global.begin() + 64, global.begin() + 72));
    for (int n = 0; n < Instrument::numScales; ++n)
        add(instrument.getScale(n));
    for (int n = 0; n < Instrument::numOctaves; ++n)
        add(instrument.getOctave(n));
    std::printf("library %016llx\n", (unsigned long long) digest);
    // The global settings outside the favourites, which a library does not hold.
    digest = 14695981039346656037ull;
    add(Instrument::Bytes(global.begin(), global.begin() + 64));
    add(Instrument::Bytes(global.begin() + 72, global.end()));
    std::printf("global %016llx\n", (unsigned long long) digest);
    std::fflush(stdout);
}

// What the second device on the line makes of the application's bytes: each whole
// system-exclusive message, in any chunking.
class MessageCollector
{
public:
    template <typename Handler>
    void add(const uint8_t* data, size_t size, Handler&& handler)
    {
        for (size_t i = 0; i < size; ++i)
        {
            const uint8_t byte = data[i];
            if (byte >= 0xF8)
                continue;
            if (byte == 0xF0)
                message.assign(1, byte);
            else if (! message.empty() && byte == 0xF7)
            {
                message.push_back(byte);
                handler(message);
                message.clear();
            }
            else if (! message.empty() && byte < 0x80)
                message.push_back(byte);
            else
                message.clear();
        }
    }

private:
    svtn_test::SimulatedInstrument::Bytes message;
};

// The other sorvatone of --stray-instrument: the memory of --memory-shift 100, and every global
// setting outside the favourites changed.
void makeStrayInstrument(svtn_test::SimulatedInstrument& stray, int channel)
{
    stray.setGlobalChannel(channel);
    shiftMemory(stray, 100);
    auto global = stray.getGlobalData();
    for (size_t i = 0; i < global.size(); ++i)
        if (i < 64 || i >= 72)
            global[i] = (uint8_t) (global[i] ^ 0x55);
    stray.setGlobalData(global);
}

// The global byte that --panel-change-at-program changes: a setting outside the favourites.
constexpr int panelChangedByte = 10;

// The identity reply of another maker's device (maker 41, family 0110, member 0020).
const svtn_test::SimulatedInstrument::Bytes otherMakersIdentityReply { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x41, 0x10, 0x01,
                                                                       0x20, 0x00, 0x01, 0x00, 0x00, 0x00, 0xF7 };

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
    if (path == "--help" || path == "-h")
    {
        std::fputs(usageText, stdout);
        return 0;
    }
    // A path that looks like an option is a mistyped option, not a file to create.
    if (path.empty() || path[0] == '-')
        return usage();

    // SIGUSR1 switches a silent instrument on, with its connection kept. It is taken by a thread
    // of its own, blocked everywhere else before any other thread exists.
    sigset_t switchOn;
    sigemptyset(&switchOn);
    sigaddset(&switchOn, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &switchOn, nullptr);

    svtn_test::SimulatedInstrument instrument;
    std::thread([&instrument, switchOn] {
        int signalNumber = 0;
        while (sigwait(&switchOn, &signalNumber) == 0)
            instrument.setSilent(false);
    }).detach();
    bool logMessages = false;
    std::unique_ptr<svtn_test::SimulatedInstrument> stray;
    int strayChannel = 0;
    bool strayIdentity = false;
    for (int i = 2; i < argc; ++i)
    {
        const std::string option = argv[i];
        struct Numeric
        {
            const char* name;
            long low, high;
            const char* range;
        };
        static const Numeric numeric[] = {
            { "--member-code", 0, 127, "0 to 127" },
            { "--channel", 0, 15, "0 to 15" },
            { "--reply-delay", 0, 600000, "0 to 600000 milliseconds" },
            { "--wire-rate", 0, 1000000, "0 to 1000000 bytes a second" },
            { "--memory-shift", 0, 199, "0 to 199" },
            { "--stray-instrument", 0, 15, "0 to 15" },
            { "--double-program", 0, 199, "0 to 199" },
            { "--panel-change-at-program", 0, 199, "0 to 199" },
        };
        const Numeric* found = nullptr;
        for (const auto& n : numeric)
            if (option == n.name)
                found = &n;
        if (found != nullptr)
        {
            int value = 0;
            if (i + 1 >= argc)
                return mistake(option + " needs a value (" + found->range + ")");
            const std::string text = argv[++i];
            if (! wholeNumber(text.c_str(), found->low, found->high, value))
                return mistake(option + ": \"" + text + "\" is not a whole number from " + found->range);
            if (option == "--member-code")
                instrument.setMemberCode(value);
            else if (option == "--channel")
                instrument.setGlobalChannel(value);
            else if (option == "--reply-delay")
                instrument.setReplyDelay(value);
            else if (option == "--memory-shift")
                shiftMemory(instrument, value);
            else if (option == "--double-program")
            {
                using Instrument = svtn_test::SimulatedInstrument;
                for (auto request : { Instrument::Request::programDump, Instrument::Request::programWrite })
                    instrument.addFault({ request, value, -1, Instrument::Action::twice, 0 });
            }
            else if (option == "--panel-change-at-program")
            {
                using Instrument = svtn_test::SimulatedInstrument;
                const auto changed = (uint8_t) (instrument.getGlobalData()[panelChangedByte] ^ 0x2A);
                for (auto request : { Instrument::Request::programDump, Instrument::Request::programWrite })
                    instrument.addPanelChange(request, value, panelChangedByte, changed);
            }
            else if (option == "--stray-instrument")
            {
                stray = std::make_unique<svtn_test::SimulatedInstrument>();
                strayChannel = value;
                makeStrayInstrument(*stray, strayChannel);
            }
            else
                instrument.setWireRate(value);
        }
        else if (option == "--silent")
            instrument.setSilent(true);
        else if (option == "--thru")
            instrument.setThru(true);
        else if (option == "--log")
            logMessages = true;
        else if (option == "--stray-identity")
            strayIdentity = true;
        else if (option == "--help" || option == "-h")
        {
            std::fputs(usageText, stdout);
            return 0;
        }
        else
            return mistake("unknown option \"" + option + "\"");
    }

    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return usage();
    std::memcpy(address.sun_path, path.data(), path.size());

    if (const auto problem = checkSocketPath(path, address); ! problem.empty())
    {
        std::fprintf(stderr, "sorvatone-simulator: cannot listen on %s: %s\n", path.c_str(), problem.c_str());
        return 1;
    }

    std::memcpy(socketPath, path.data(), path.size());
    for (int signalNumber : { SIGTERM, SIGINT, SIGHUP })
        std::signal(signalNumber, removeSocketAndEnd);

    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (server < 0 || ::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
        || ::listen(server, 4) != 0)
    {
        std::fprintf(stderr, "sorvatone-simulator: cannot listen on %s: %s\n", path.c_str(), std::strerror(errno));
        return 1;
    }
    std::printf("listening %s\n", path.c_str());
    std::fflush(stdout);
    if (logMessages)
        printLibraryDigest(instrument);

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
        if (logMessages)
        {
            std::printf("connected\n");
            std::fflush(stdout);
        }
        // The instrument and the second device write whole chunks one at a time, as a merger
        // merges whole messages.
        auto socketMutex = std::make_shared<std::mutex>();
        const svtn_test::SimulatedInstrument::Output toSocket = [client, socketMutex](const uint8_t* data, size_t size) {
            std::lock_guard<std::mutex> lock(*socketMutex);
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
        };
        instrument.setOutput(toSocket);
        if (stray != nullptr)
            stray->setOutput(toSocket);
        MessageCollector secondDeviceHears;

        uint8_t buffer[4096];
        for (;;)
        {
            const auto received = ::read(client, buffer, sizeof(buffer));
            if (received < 0 && errno == EINTR)
                continue;
            if (received <= 0)
                break;
            // The second device hears the bytes as the instrument does, and answers first.
            secondDeviceHears.add(buffer, (size_t) received, [&](svtn_test::SimulatedInstrument::Bytes message) {
                using Instrument = svtn_test::SimulatedInstrument;
                const auto request = Instrument::classify(message);
                if (request == Instrument::Request::identity && strayIdentity)
                    toSocket(otherMakersIdentityReply.data(), otherMakersIdentityReply.size());
                if (stray != nullptr && message.size() > 2 && message[1] == 0x7D && request != Instrument::Request::deviceSearch)
                {
                    message[2] = (uint8_t) (0x30 | strayChannel);
                    stray->receiveBytes(message.data(), message.size());
                }
            });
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
        if (stray != nullptr)
            stray->setOutput({});
        ::close(client);
        if (logMessages)
        {
            std::printf("disconnected\n");
            printLibraryDigest(instrument);
        }
    }
    ::close(server);
    ::unlink(path.c_str());
    return 0;
}
