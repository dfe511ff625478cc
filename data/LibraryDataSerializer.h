#pragma once

#include "data/SerializedData.h"

namespace x52718_data
{
class LibraryData;

// The library container "svtnLibD": 200 program containers, the favourites container, then
// 6 scale and 6 octave containers. The spare records are not written.
class LibraryDataSerializer
{
public:
    explicit LibraryDataSerializer(const LibraryData* source) : library(source) {}
    virtual ~LibraryDataSerializer() = default;

    data::SerializedData serialize() const;

private:
    const LibraryData* library;
};
} // namespace x52718_data
