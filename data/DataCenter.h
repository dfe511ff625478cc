#pragma once

#include "base/Singleton.h"
#include "data/LibraryData.h"
#include "data/PresetLibrary.h"

#include <juce_events/juce_events.h>

namespace x52718_data
{
// Owner of the library the user edits and of the loaded preset libraries. Created on first
// use on the message thread, deleted at shutdown; a library read or received is assigned into
// libraryData, never swapped for another object.
class DataCenter : public Singleton<DataCenter>, public juce::DeletedAtShutdown
{
public:
    DataCenter() = default;
    ~DataCenter() override = default;

    LibraryData libraryData;
    PresetLibrary presetLibrary;
};
} // namespace x52718_data
