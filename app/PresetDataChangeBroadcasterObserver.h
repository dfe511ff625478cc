#pragma once

namespace data
{
// Told after the preset libraries were read again.
// Called on the message thread.
class PresetDataChangeBroadcasterObserver
{
public:
    virtual ~PresetDataChangeBroadcasterObserver() = default;
    virtual void presetDataChanged() = 0;
};
} // namespace data
