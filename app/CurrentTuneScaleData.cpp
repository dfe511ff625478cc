#include "app/CurrentTuneScaleData.h"

#include "resources/TuningTemplates.h"

#include <algorithm>

namespace x52718_data
{
bool CurrentTuneScaleData::pasteTuneScale(unsigned templateIndex)
{
    if (templateIndex >= tuneScaleTemplates.size())
        return false;

    // Byte for byte: the tables hold 7-bit bytes already.
    const auto& table = tuneScaleTemplates[templateIndex];
    std::copy(table.begin(), table.end(), tuneScaleEditBuffer.begin());
    return storePastedBuffer();
}
} // namespace x52718_data
