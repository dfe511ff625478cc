#include "files/PresetFileManager.h"
#include "fuzz/FuzzTargets.h"

// The preset index: whatever it says, every installed file stays inside the preset folder. An
// index that had to be salvaged keeps its bytes as the damaged copy, and the index written back
// is read whole by the next start.
int fuzz::presetIndex(const uint8_t* data, size_t size)
{
    using x52718_file::PresetFileManager;
    const auto folder = PresetFileManager::getPresetFolder();
    const auto index = folder.getChildFile(PresetFileManager::indexFileName);
    index.replaceWithData(data, size);
    auto* manager = PresetFileManager::getInstance();
    for (const auto* entry : manager->presetFileInformation->getChildIterator())
        require(PresetFileManager::getInstalledFile(*entry).getParentDirectory() == folder,
                "an index entry points outside the preset folder");
    const auto copy = manager->damagedIndexCopy();
    delete manager;
    if (copy != juce::File())
    {
        juce::MemoryBlock kept;
        require(copy.loadFileAsData(kept) && kept == juce::MemoryBlock(data, size), "the damaged copy differs from the index");
        copy.deleteFile();
        const auto* next = PresetFileManager::getInstance();
        require(! next->indexWasDamaged(), "the index written back after a salvage is not read by the next start");
        delete next;
    }
    return 0;
}
