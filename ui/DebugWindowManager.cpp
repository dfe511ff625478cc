/*
 * Owns at most one DebugWindow, creates it on request and destroys it from a queued update.
 */
#include "ui/DebugWindowManager.h"

namespace x52718_debug
{
DebugWindowManager::~DebugWindowManager()
{
    cancelPendingUpdate();
    window.reset();
}

void DebugWindowManager::showWindow()
{
    if (window == nullptr)
        window = std::make_unique<DebugWindow>();
}

void DebugWindowManager::handleAsyncUpdate()
{
    window.reset();
}
} // namespace x52718_debug
