#include "app/DataChangeBroadcaster.h"

#include "app/ApplicationUndoManager.h"

namespace data
{
DataChangeBroadcaster::DataChangeBroadcaster()
{
    application::ApplicationUndoManager::getInstance()->addChangeListener(this);
}

DataChangeBroadcaster::~DataChangeBroadcaster()
{
    // At shutdown the undo manager may already be gone; never recreate it here.
    if (auto* undoManager = application::ApplicationUndoManager::getInstanceWithoutCreating())
        undoManager->removeChangeListener(this);
}

void DataChangeBroadcaster::handleAsyncUpdate()
{
    callListeners([](DataChangeObserver& o) { o.dataChanged(); });
}

void DataChangeBroadcaster::changeListenerCallback(juce::ChangeBroadcaster*)
{
    triggerAsyncUpdate();
}
} // namespace data
