#pragma once

namespace data
{
// Root of every library record. Records are copied and moved as values; the root says so, since
// its virtual destructor would otherwise leave only deprecated implicit copies.
class Data
{
public:
    Data() = default;
    Data(const Data&) = default;
    Data(Data&&) = default;
    Data& operator=(const Data&) = default;
    Data& operator=(Data&&) = default;
    virtual ~Data() = default;
};
} // namespace data
