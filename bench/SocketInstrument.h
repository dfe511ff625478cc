// The instrument's end of a Unix socket, as the simulator program listens for the application's
// socket backend: every byte goes to the simulated instrument, whose answers go back at once, and
// the times that the benchmarks report are taken here, at the socket.
// Include after "tests/support/SimulatedInstrument.cpp" (benchmarks do not link the test support).
#pragma once

#include "data/CQVWResource.h"
#include "midi/MidiDeviceManager.h"
#include "platform/SocketMidiBackend.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace bench
{
using Clock = std::chrono::steady_clock;

inline double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Median and 95th percentile of the samples as the benchmark's counters.
inline void reportSpread(benchmark::State& state, std::vector<double> samples, const std::string& prefix = {},
                         const std::string& unit = "_ms")
{
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) { return samples[std::min(samples.size() - 1, (size_t) (q * (double) (samples.size() - 1) + 0.5))]; };
    state.counters[prefix + "median" + unit] = at(0.5);
    state.counters[prefix + "p95" + unit] = at(0.95);
}

class SocketInstrument
{
public:
    // What the socket saw of the messages since startRecording().
    struct Record
    {
        Clock::time_point firstRequestByte {};
        Clock::time_point lastReplyWritten {};
        // From the last byte of each request to its answer being written: the instrument's time.
        Clock::duration instrumentTime {};
        int requests = 0;
        int replies = 0;
    };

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

    // Notes the arrival of the first byte of the next message with this function code.
    void arm(uint8_t functionCode)
    {
        armedFunction.store(functionCode);
        armed.store(true);
    }

    // The arrival noted after arm(), waited for at most a second.
    bool waitForArmedMessage(Clock::time_point& at)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(1);
        while (armed.load() && Clock::now() < deadline)
            std::this_thread::yield();
        at = firstByteAt.load();
        return ! armed.load();
    }

    void startRecording()
    {
        std::lock_guard<std::mutex> lock(recordMutex);
        record = {};
        recording = true;
    }

    // Makes the socket backend the process's, aimed at this instrument, and opens the ports on
    // it, once for the process: the port layer binds its backend once.
    bool connectPorts()
    {
        if (! listening)
            return false;
        platform::MidiBackend::setCurrent(std::make_shared<platform::SocketMidiBackend>(path));
        CQVWResource::getInstance();
        auto* manager = midi::MidiDeviceManager::getInstance();
        manager->setFamilyCode(2654); // the simulated instrument's
        manager->setAutoScan(false);
        manager->setPreferredInputName(platform::SocketMidiBackend::portName);
        manager->setPreferredOutputName(platform::SocketMidiBackend::portName);
        return manager->openPorts();
    }

    Record stopRecording()
    {
        std::lock_guard<std::mutex> lock(recordMutex);
        recording = false;
        return record;
    }

    svtn_test::SimulatedInstrument instrument;
    std::string path;
    bool listening = false;

private:
    void run()
    {
        client = ::accept(server, nullptr, nullptr);
        if (client < 0)
            return;
        instrument.setOutput([this](const uint8_t* data, size_t size) {
            // Taken before the write: the application may send its next request as soon as the
            // bytes are out.
            bool answering = false;
            Clock::time_point requestEnded;
            {
                std::lock_guard<std::mutex> lock(recordMutex);
                answering = recording && awaitingAnswer;
                requestEnded = requestEndedAt;
                awaitingAnswer = false;
            }
            (void) ::send(client, data, size, MSG_NOSIGNAL);
            const auto written = Clock::now();
            std::lock_guard<std::mutex> lock(recordMutex);
            if (! recording)
                return;
            record.lastReplyWritten = written;
            if (answering)
            {
                record.instrumentTime += written - requestEnded;
                ++record.replies;
            }
        });
        uint8_t buffer[4096];
        for (;;)
        {
            const auto received = ::read(client, buffer, sizeof(buffer));
            if (received <= 0)
                break;
            const auto now = Clock::now();
            for (ssize_t i = 0; i < received; ++i)
                noteByte(buffer[i], now);
            instrument.receiveBytes(buffer, (size_t) received);
        }
        instrument.setOutput({});
        ::close(client);
    }

    void noteByte(uint8_t byte, Clock::time_point now)
    {
        if (byte == 0xF0)
        {
            position = 0;
            messageStart = now;
            std::lock_guard<std::mutex> lock(recordMutex);
            if (recording && record.requests == 0)
                record.firstRequestByte = now;
        }
        else if (byte == 0xF7)
        {
            position = -1;
            std::lock_guard<std::mutex> lock(recordMutex);
            if (recording)
            {
                ++record.requests;
                requestEndedAt = now;
                awaitingAnswer = true;
            }
        }
        // The function byte is the seventh of a maker message.
        else if (position >= 0 && ++position == 6 && byte == armedFunction.load() && armed.load())
        {
            firstByteAt.store(messageStart);
            armed.store(false);
        }
    }

    int server = -1;
    int client = -1;
    int position = -1;
    Clock::time_point messageStart;
    std::atomic<bool> armed { false };
    std::atomic<uint8_t> armedFunction { 0 };
    std::atomic<Clock::time_point> firstByteAt {};
    std::mutex recordMutex;
    bool recording = false;
    bool awaitingAnswer = false;
    Clock::time_point requestEndedAt;
    Record record;
    std::thread reader;
};
} // namespace bench
