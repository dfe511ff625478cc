#pragma once

namespace data
{
// Told after the library data changed; observers re-read the library.
// Called on the message thread.
class DataChangeObserver
{
public:
    virtual void dataChanged() = 0;
    virtual ~DataChangeObserver() = default;
};
} // namespace data
