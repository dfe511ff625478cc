#pragma once

namespace platform
{
// Wakes the framework's Linux message loop from the message thread after a quit request.
//
// Once a quit is posted the framework drops every further message, and after a nested modal loop
// (a question, an exchange) ran inside a callback, the outer loop goes back to waiting for a file
// descriptor to become readable before it looks at the quit flag again. Without an X event it
// would wait forever. This object owns a descriptor of its own in that loop; wake() makes it
// readable. Create and use it on the message thread only.
class MessageLoopWaker
{
public:
    MessageLoopWaker();
    ~MessageLoopWaker();

    void wake();

    MessageLoopWaker(const MessageLoopWaker&) = delete;
    MessageLoopWaker& operator=(const MessageLoopWaker&) = delete;

private:
    int descriptor = -1;
};
} // namespace platform
