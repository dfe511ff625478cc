#include "data/XmlSupport.h"
#include "files/PresetFileManager.h"
#include "files/PresetFileWriter.h"
#include "fuzz/FuzzTargets.h"

#include <memory>
#include <vector>

// The preset folder as a start finds it: one installed library and an index of any bytes. The
// index is loaded and its libraries read, a library is installed under the DataID of the first
// entry, and they are read again. Whatever the index says, no more entries are listed than the
// preset window shows, each name stays inside the preset folder, and nothing appears in the
// working folder (where a relative name would land).
int fuzz::presetFolder(const uint8_t* data, size_t size)
{
    using x52718_file::PresetFileManager;
    // An empty working folder while the target runs; the caller's is back afterwards (the fuzzer
    // reads its inputs by relative names).
    static const auto workingFolder = [] {
        const auto folder = scratchFile(nullptr, 0, "").getSiblingFile("working");
        folder.createDirectory();
        return folder;
    }();
    struct WorkingFolder
    {
        explicit WorkingFolder(const juce::File& folder) { folder.setAsCurrentWorkingDirectory(); }
        ~WorkingFolder() { previous.setAsCurrentWorkingDirectory(); }
        const juce::File previous = juce::File::getCurrentWorkingDirectory();
    } inWorkingFolder(workingFolder);

    delete PresetFileManager::getInstanceWithoutCreating();
    PresetFileManager::getPresetFolder().deleteRecursively();
    const auto folder = PresetFileManager::getPresetFolder();
    const auto write = [](const juce::String& dataId, const juce::File& file) {
        auto preset = std::make_unique<x52718_data::PresetData>();
        preset->information.DataID = dataId;
        require(x52718_file::PresetFileWriter(preset.get()).write(file) == 0, "cannot write a preset library");
    };
    static const auto installed = [&write] {
        const auto file = scratchFile(nullptr, 0, ".isvtnpreset");
        write("Installed", file);
        juce::MemoryBlock bytes;
        file.loadFileAsData(bytes);
        return bytes;
    }();
    folder.getChildFile("Installed.isvtnpreset").replaceWithData(installed.getData(), installed.getSize());
    folder.getChildFile(PresetFileManager::indexFileName).replaceWithData(data, size);

    auto* manager = PresetFileManager::getInstance();
    auto& index = *manager->presetFileInformation;
    const auto checkEntries = [&] {
        require(index.getNumChildElements() <= PresetFileManager::maxListedPresets, "more entries listed than the window shows");
        for (const auto* entry : index.getChildIterator())
        {
            const auto file = PresetFileManager::getInstalledFile(*entry);
            require(file == juce::File() || file.getParentDirectory() == folder,
                    "an index entry points outside the preset folder");
        }
    };
    checkEntries();
    std::vector<x52718_data::PresetData> list;
    manager->readInstalledPresets(list);
    require(list.size() == (size_t) index.getNumChildElements(), "not one library or stand-in per entry listed");

    const auto* first = index.getFirstChildElement();
    const auto source = scratchFile(nullptr, 0, ".svtnpreset");
    write(first != nullptr ? data::xml::childText(*first, PresetFileManager::dataIdTag) : juce::String("New"), source);
    manager->installPresetFile(source);
    checkEntries();
    list.clear();
    manager->readInstalledPresets(list);

    require(workingFolder.getNumberOfChildFiles(juce::File::findFilesAndDirectories) == 0,
            "a file was written outside the preset folder");
    delete manager;
    return 0;
}
