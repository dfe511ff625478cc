#include "platform/ChooserProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace platform
{
namespace
{
// The child's part between fork and exec: calls that are safe in a child of a process with
// threads, and nothing that allocates.
[[noreturn]] void becomeProgram(char* const* argv, const char* folder, pid_t parent, int outputWrite)
{
    // Killed when the application ends, however it ends; a parent gone before this line is
    // caught by the check after it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(127);

    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    const int nothing = open("/dev/null", O_RDONLY);
    if (nothing < 0 || dup2(nothing, STDIN_FILENO) < 0 || dup2(outputWrite, STDOUT_FILENO) < 0)
        _exit(127);

    // None of the application's files (its X connection, the instrument's socket, the single
    // instance's lock) goes with it.
    bool closed = false;
#ifdef SYS_close_range
    closed = syscall(SYS_close_range, 3u, ~0u, 0u) == 0;
#endif
    if (! closed)
    {
        rlimit limit {};
        const bool limited = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
        const int highest = limited ? (int) limit.rlim_cur : 65536;
        for (int fd = 3; fd < highest; ++fd)
            close(fd);
    }

    // A folder that is gone leaves it where the application runs, which does as well.
    if (chdir(folder) != 0)
        errno = 0;
    execv(argv[0], argv);
    _exit(127);
}
} // namespace

ChooserProcess::ChooserProcess(const juce::StringArray& arguments, const juce::File& folder, Finished finished)
    : onFinished(std::move(finished))
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (arguments.isEmpty())
        return;

    // Everything the child needs is made before the fork.
    std::vector<std::string> texts;
    for (const auto& argument : arguments)
        texts.emplace_back(argument.toStdString());
    std::vector<char*> argv;
    for (auto& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    const std::string folderPath = folder.getFullPathName().toStdString();

    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return;

    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0)
        becomeProgram(argv.data(), folderPath.c_str(), parent, pipeEnds[1]);

    close(pipeEnds[1]);
    if (child < 0)
    {
        close(pipeEnds[0]);
        return;
    }

    processId = child;
    outputPipe = pipeEnds[0];
    fcntl(outputPipe, F_SETFL, fcntl(outputPipe, F_GETFL) | O_NONBLOCK);
    juce::LinuxEventLoop::registerFdCallback(outputPipe, [this](int) { readOutput(); });

#ifdef SYS_pidfd_open
    processHandle = (int) syscall(SYS_pidfd_open, child, 0u);
#endif
    if (processHandle >= 0)
    {
        juce::LinuxEventLoop::registerFdCallback(processHandle, [this](int) { checkEnded(); });
    }
    else
    {
        startTimer(50);
    }
}

ChooserProcess::~ChooserProcess()
{
    stopWatching();
    if (processId > 0 && ! reaped)
    {
        kill(processId, SIGKILL);
        while (waitpid(processId, nullptr, 0) < 0 && errno == EINTR)
        {
        }
    }
}

void ChooserProcess::readOutput()
{
    if (outputPipe < 0)
        return;
    char buffer[4096];
    for (;;)
    {
        const auto got = read(outputPipe, buffer, sizeof(buffer));
        if (got > 0)
        {
            output.append(buffer, (size_t) got);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // The end of the output, or nothing more for now. A program that closed its output but
        // still runs is waited for by its end.
        if (got == 0)
        {
            juce::LinuxEventLoop::unregisterFdCallback(outputPipe);
            close(outputPipe);
            outputPipe = -1;
        }
        return;
    }
}

void ChooserProcess::checkEnded()
{
    int status = 0;
    pid_t ended = 0;
    do
        ended = waitpid(processId, &status, WNOHANG);
    while (ended < 0 && errno == EINTR);
    if (ended == 0)
        return;

    // What it wrote before it ended is all in the pipe by now.
    readOutput();
    reaped = true;
    stopWatching();

    std::optional<juce::String> answer;
    if (ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        answer = juce::String::fromUTF8(static_cast<const char*>(output.getData()), (int) output.getSize());
    // Last: the owner may destroy this object from the callback.
    auto finished = onFinished;
    finished(answer);
}

void ChooserProcess::timerCallback()
{
    checkEnded();
}

void ChooserProcess::stopWatching()
{
    stopTimer();
    if (processHandle >= 0)
    {
        juce::LinuxEventLoop::unregisterFdCallback(processHandle);
        close(processHandle);
        processHandle = -1;
    }
    if (outputPipe >= 0)
    {
        juce::LinuxEventLoop::unregisterFdCallback(outputPipe);
        close(outputPipe);
        outputPipe = -1;
    }
}
} // namespace platform
