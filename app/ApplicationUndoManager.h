#pragma once

#include "base/Singleton.h"

#include <juce_data_structures/juce_data_structures.h>

namespace application
{
// The one undo manager of the application. Built with the framework's default limits; start-up
// raises them. Its change broadcast (after every perform, undo, redo and clearing) drives the
// library views through data::DataChangeBroadcaster.
//
// Objects that listen to it detach in their destructors through getInstanceWithoutCreating(), so
// a listener deleted after it at shutdown finds no instance instead of a deleted one.
class ApplicationUndoManager : public juce::UndoManager,
                               public Singleton<ApplicationUndoManager>,
                               public juce::DeletedAtShutdown
{
public:
    ApplicationUndoManager();
};
} // namespace application
