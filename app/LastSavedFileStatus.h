#pragma once

#include "app/LastSavedFileStatusListener.h"
#include "base/ListenerHolder.h"
#include "base/Singleton.h"

#include <juce_events/juce_events.h>

namespace application
{
// The library file last opened or saved; a file without a path means none.
// Setting the stored file again notifies nobody.
class LastSavedFileStatus : public Singleton<LastSavedFileStatus>,
                            public juce::DeletedAtShutdown,
                            public ListenerHolder<LastSavedFileStatusListener>,
                            public juce::AsyncUpdater
{
public:
    LastSavedFileStatus() = default;

    const juce::File& getLastSavedFile() const noexcept { return lastSavedFile; }
    void setLastSavedFile(const juce::File& file);

private:
    void handleAsyncUpdate() override;

    juce::File lastSavedFile;
};
} // namespace application
