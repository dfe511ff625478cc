/*
 * Installs itself on construction and reinstalls, on destruction, the carrier that install
 * returned.
 */
#include "platform/MemoryClipboardCarrier.h"

namespace platform
{
MemoryClipboardCarrier::MemoryClipboardCarrier() : previous(install(this)) {}

MemoryClipboardCarrier::~MemoryClipboardCarrier()
{
    install(previous);
}
} // namespace platform
