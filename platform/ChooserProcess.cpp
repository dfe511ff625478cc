#include "platform/ChooserProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform
{
namespace
{
// The child's part between fork and exec: calls that are safe in a child of a process with
// threads, and nothing that allocates.
[[noreturn]] void becomeProgram(char* const* argv, char* const* envp, const char* folder, pid_t parent, int outputWrite)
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
    execve(argv[0], argv, envp);
    _exit(127);
}

// The application's environment with the changes: a name changed is left out where it was.
std::vector<std::string> environmentWith(const juce::StringPairArray& changes)
{
    const auto& names = changes.getAllKeys();
    // Compared as bytes: the entries are passed on as they are, whatever their encoding.
    std::vector<std::string> changedNames;
    for (const auto& name : names)
        changedNames.push_back(name.toStdString());
    std::vector<std::string> result;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
    {
        const std::string text(*entry);
        if (std::find(changedNames.begin(), changedNames.end(), text.substr(0, text.find('='))) == changedNames.end())
            result.push_back(text);
    }
    for (const auto& name : names)
        result.push_back((name + "=" + changes[name]).toStdString());
    return result;
}
} // namespace

ChooserProcess::ChooserProcess(const juce::StringArray& arguments, const juce::File& folder, Finished finished,
                               const juce::StringPairArray& environmentChanges)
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
    auto environment = environmentWith(environmentChanges);
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string folderPath = folder.getFullPathName().toStdString();

    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return;

    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0)
        becomeProgram(argv.data(), envp.data(), folderPath.c_str(), parent, pipeEnds[1]);

    close(pipeEnds[1]);
    if (child < 0)
    {
        close(pipeEnds[0]);
        return;
    }

    processId = child;
    const int outputPipe = pipeEnds[0];
    fcntl(outputPipe, F_SETFL, fcntl(outputPipe, F_GETFL) | O_NONBLOCK);
#ifdef SYS_pidfd_open
    processHandle = (int) syscall(SYS_pidfd_open, child, 0u);
#endif
    // Watched by a thread of its own, which hands the answer to the message loop: descriptors
    // registered with the framework's event loop from inside a modal loop that a callback of
    // that event loop runs (a key's command) grow the list of callbacks the outer loop is still
    // walking, and a grown list is a moved one.
    watcher = std::thread([this, outputPipe, self = juce::WeakReference<ChooserProcess>(this)] {
        watch(outputPipe, self);
    });
}

ChooserProcess::~ChooserProcess()
{
    if (processId <= 0)
        return;
    // Through the process handle where there is one: it cannot name another process that took
    // the number of one reaped meanwhile.
    if (! reaped)
    {
#ifdef SYS_pidfd_send_signal
        if (processHandle >= 0)
            syscall(SYS_pidfd_send_signal, processHandle, SIGKILL, nullptr, 0u);
        else
#endif
            kill(processId, SIGKILL);
    }
    watcher.join();
    if (processHandle >= 0)
        close(processHandle);
}

void ChooserProcess::watch(int outputPipe, juce::WeakReference<ChooserProcess> self)
{
    Ending ending;
    bool outputOpen = true;
    const auto readAvailable = [&] {
        char buffer[4096];
        for (;;)
        {
            const auto got = read(outputPipe, buffer, sizeof(buffer));
            if (got > 0)
            {
                const auto kept = std::min((size_t) got, outputLimit - ending.output.size());
                ending.output.append(buffer, kept);
                ending.outputCut = ending.outputCut || kept < (size_t) got;
            }
            else if (got < 0 && errno == EINTR)
                continue;
            else
            {
                // The end of the output, or nothing more for now. A program that closed its
                // output but still runs is waited for by its end.
                outputOpen = outputOpen && got < 0 && errno == EAGAIN;
                return;
            }
        }
    };

    for (;;)
    {
        // A negative descriptor is left out; without a process handle the end is looked for ten
        // times a second.
        pollfd watched[2] = { { outputOpen ? outputPipe : -1, POLLIN, 0 }, { processHandle, POLLIN, 0 } };
        poll(watched, 2, processHandle >= 0 ? -1 : 100);
        if (outputOpen && watched[0].revents != 0)
            readAvailable();

        int status = 0;
        const pid_t ended = waitpid(processId, &status, WNOHANG);
        if (ended == 0 || (ended < 0 && errno == EINTR))
            continue;

        // What it wrote before it ended is all in the pipe by now.
        if (outputOpen)
            readAvailable();
        close(outputPipe);
        reaped = true;
        if (ended > 0)
        {
            ending.exited = WIFEXITED(status);
            ending.code = ending.exited ? WEXITSTATUS(status) : WTERMSIG(status);
        }
        juce::MessageManager::callAsync([self, ending = std::move(ending)] {
            if (auto* process = self.get())
                process->onFinished(ending);
        });
        return;
    }
}
} // namespace platform
