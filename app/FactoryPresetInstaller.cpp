#include "app/FactoryPresetInstaller.h"

#include "files/FileExtensions.h"
#include "files/PresetFileManager.h"

#include <juce_core/juce_core.h>

bool installPresetLibraryFromMemory(const void* data, std::size_t size)
{
    auto* manager = x52718_file::PresetFileManager::getInstance();
    const auto besideIndex = x52718_file::PresetFileManager::getPresetFolder().getParentDirectory().getChildFile(
        "FactoryPresetData" + PresetFileExtension);

    // Deletes its file when it goes, whatever happened.
    juce::TemporaryFile temporary(besideIndex, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out(temporary.getFile(), 0);
        if (! out.openedOk() || ! out.write(data, size))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return manager->installPresetFile(temporary.getFile());
}
