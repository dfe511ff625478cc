#pragma once

#include "data/SerializedData.h"

namespace data
{
// A record with a sectioned binary form.
class SerializableData
{
public:
    SerializableData() = default;
    SerializableData(const SerializableData&) = default;
    SerializableData(SerializableData&&) = default;
    SerializableData& operator=(const SerializableData&) = default;
    SerializableData& operator=(SerializableData&&) = default;
    virtual ~SerializableData() = default;

    virtual SerializedData serialize() const = 0;

    // True when the container was read and is of this record's kind; on false the record is
    // left exactly as it was.
    virtual bool deserialize(const SerializedData& source) = 0;
};
} // namespace data
