/*
 * Holds a reference to one program and turns it into a container; the program must outlive the
 * serializer.
 */
#pragma once

#include "data/SerializedData.h"

namespace x52718_data
{
class ProgramData;

class ProgramDataSerializer
{
public:
    explicit ProgramDataSerializer(const ProgramData& source) : program(source) {}
    virtual ~ProgramDataSerializer() = default;

    data::SerializedData serialize() const;

private:
    const ProgramData& program;
};
} // namespace x52718_data
