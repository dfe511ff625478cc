#include "app/FactoryPresetInstaller.h"

#include "files/PresetFileManager.h"

#include <juce_core/juce_core.h>

#include <cstring>

namespace
{
// Whether an installed copy listed in the index holds exactly these bytes. The factory library is
// installed at every start; when it is already there unchanged, writing, parsing and copying it
// again only costs start-up time.
bool isInstalledUnchanged(const x52718_file::PresetFileManager& manager, const void* data, std::size_t size)
{
    for (const auto* entry : manager.presetFileInformation->getChildIterator())
    {
        const auto installed = x52718_file::PresetFileManager::getInstalledFile(*entry);
        if (installed.getSize() != (juce::int64) size)
            continue;
        juce::MemoryBlock bytes;
        if (installed.loadFileAsData(bytes) && bytes.getSize() == size && std::memcmp(bytes.getData(), data, size) == 0)
            return true;
    }
    return false;
}
} // namespace

bool installPresetLibraryFromMemory(const void* data, std::size_t size)
{
    auto* manager = x52718_file::PresetFileManager::getInstance();
    if (isInstalledUnchanged(*manager, data, size))
        return true;
    // Checked and installed as they are: no file of its own is written first.
    return manager->installPresetBytes(juce::MemoryBlock(data, size));
}
