#include "app/LastSavedFileStatus.h"

namespace application
{
void LastSavedFileStatus::setLastSavedFile(const juce::File& file)
{
    // juce::File compares paths the way the platform's file system does (case-sensitively here).
    if (file == lastSavedFile)
        return;
    lastSavedFile = file;
    triggerAsyncUpdate();
}

void LastSavedFileStatus::handleAsyncUpdate()
{
    callListeners([this](LastSavedFileStatusListener& l) { l.lastSavedFileStatusChanged(lastSavedFile); });
}
} // namespace application
