#pragma once

namespace midi
{
class MidiDeviceManagerListener
{
public:
    virtual ~MidiDeviceManagerListener() = default;
    // On the message thread, after a device search has ended.
    virtual void deviceScanFinished() = 0;
};
} // namespace midi
