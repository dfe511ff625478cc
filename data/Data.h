#pragma once

namespace data
{
// Root of every library record.
class Data
{
public:
    virtual ~Data() = default;
};
} // namespace data
