#pragma once

namespace platform
{
// Sends the window system the requests still waiting in this process's buffer. A finished paint
// is handed over only as such a request, and the buffer is otherwise sent when the message loop
// next talks to the window system, which can be long after the paint when the message thread
// turns to other work first.
void flushWindowSystem();
} // namespace platform
