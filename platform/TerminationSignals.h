#pragma once

#include <functional>

namespace platform
{
// Turns SIGTERM, SIGINT and SIGHUP into an orderly quit. blockTerminationSignals() must run
// before any thread starts (threads inherit the mask), so the application calls it during static
// initialisation; awaitTerminationSignals() then starts one small thread that waits for them and
// hands each to the message thread, where the handler runs.
bool blockTerminationSignals();
void awaitTerminationSignals(std::function<void()> onMessageThread);
} // namespace platform
