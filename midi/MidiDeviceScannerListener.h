#pragma once

namespace midi
{
class MidiDeviceScannerListener
{
public:
    virtual ~MidiDeviceScannerListener() = default;
    // On the message thread, once the search has ended and its devices are closed.
    virtual void deviceScanFinished() = 0;
};
} // namespace midi
