/*
 * Builds the application's undo manager singleton with the framework's default undo limits.
 */
#include "app/ApplicationUndoManager.h"

namespace application
{
ApplicationUndoManager::ApplicationUndoManager() : juce::UndoManager() {}
} // namespace application
