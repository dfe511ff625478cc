#pragma once

namespace x52718_data
{
// Held by the program-tuning dialog; it carries no data.
class ProgramTuning
{
public:
    virtual ~ProgramTuning() = default;
};
} // namespace x52718_data
