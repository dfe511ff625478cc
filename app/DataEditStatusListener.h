#pragma once

namespace application
{
// Told after the library-edited flag changed; the flag passed in is the stored one.
// Called on the message thread.
class DataEditStatusListener
{
public:
    virtual void dataEditStatusChanged(const bool& edited) = 0;
    virtual ~DataEditStatusListener() = default;
};
} // namespace application
