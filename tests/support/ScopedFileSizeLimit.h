#pragma once

#include <csignal>
#include <sys/resource.h>

namespace svtn_test
{
// Files this process writes may not grow beyond a size while it lives, as on a full disk: a write
// beyond it fails (the signal such a write raises is ignored meanwhile).
struct ScopedFileSizeLimit
{
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit { bytes, old.rlim_max };
        active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previousHandler);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

    rlimit old {};
    void (*previousHandler)(int) = nullptr;
    bool active = false;
};
} // namespace svtn_test
