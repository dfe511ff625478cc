#include "files/PresetFileManager.h"
#include "fuzz/FuzzTargets.h"

// The preset index: whatever it says, every installed file stays inside the preset folder.
int fuzz::presetIndex(const uint8_t* data, size_t size)
{
    using x52718_file::PresetFileManager;
    const auto folder = PresetFileManager::getPresetFolder();
    folder.getChildFile(PresetFileManager::indexFileName).replaceWithData(data, size);
    auto* manager = PresetFileManager::getInstance();
    for (const auto* entry : manager->presetFileInformation->getChildIterator())
        require(PresetFileManager::getInstalledFile(*entry).getParentDirectory() == folder,
                "an index entry points outside the preset folder");
    delete manager;
    return 0;
}
