/*
 * Keeps one installed carrier, which it does not own. current falls back to a system clipboard
 * carrier made on first use.
 */
#include "platform/ClipboardCarrier.h"

#include "platform/SystemClipboardCarrier.h"

namespace platform
{
namespace
{
ClipboardCarrier* installed = nullptr;
}

ClipboardCarrier& ClipboardCarrier::current()
{
    static SystemClipboardCarrier systemClipboard;
    return installed != nullptr ? *installed : systemClipboard;
}

ClipboardCarrier* ClipboardCarrier::install(ClipboardCarrier* carrier)
{
    auto* previous = installed;
    installed = carrier;
    return previous;
}
} // namespace platform
