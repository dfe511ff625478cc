#include "app/FactoryPresetInstaller.h"

#include "files/FileExtensions.h"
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
    const auto presetFolder = x52718_file::PresetFileManager::getPresetFolder();
    if (presetFolder == juce::File())
        return false;
    const auto besideIndex = presetFolder.getParentDirectory().getChildFile("FactoryPresetData" + PresetFileExtension);

    // Deletes its file when it goes, whatever happened.
    juce::TemporaryFile temporary(besideIndex, juce::TemporaryFile::useHiddenFile);
    {
        // Unbuffered, so a failed write shows at once. No flush: the framework's flush also
        // syncs the file to the disk, which a copy read back at once and then deleted does not
        // need; the installed copy is synced where it is written.
        juce::FileOutputStream out(temporary.getFile(), 0);
        if (! out.openedOk() || ! out.write(data, size) || out.getStatus().failed())
            return false;
    }
    return manager->installPresetFile(temporary.getFile());
}
