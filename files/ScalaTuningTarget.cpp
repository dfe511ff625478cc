/*
 * One process-wide target pointer: set replaces it, and nothing here owns or deletes it.
 */
#include "files/ScalaTuningTarget.h"

namespace x52718_file
{
namespace
{
ScalaTuningTarget* currentTarget = nullptr;
}

ScalaTuningTarget* ScalaTuningTarget::get() noexcept { return currentTarget; }

void ScalaTuningTarget::set(ScalaTuningTarget* target) noexcept { currentTarget = target; }
} // namespace x52718_file
