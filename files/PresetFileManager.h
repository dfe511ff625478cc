#pragma once

#include "base/Singleton.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <vector>

namespace x52718_file
{
// The per-user preset folder: installed copies of preset library files and the index that
// lists them in installation order. The index is loaded once and written only by saveIndex().
class PresetFileManager : public Singleton<PresetFileManager>, public juce::DeletedAtShutdown
{
public:
    static constexpr const char* presetFolderName = "Preset Data";
    static constexpr const char* indexFileName = "PresetFileInformation.xml";
    static constexpr const char* indexRootTag = "sorvatone_PresetInformation";
    static constexpr const char* entryTag = "Preset";
    static constexpr const char* dataIdTag = "DataID";
    static constexpr const char* fileTag = "File";

    PresetFileManager();
    ~PresetFileManager() override = default;

    // "Preset Data" beside the preferences file, created when nothing is at its path.
    static juce::File getPresetFolder();

    // Where the preferences file is. The application sets it at start; the file layer knows
    // nothing else of the preferences.
    static inline std::function<juce::File()> locatePreferencesFile;

    // The installed copy an index entry stands for. Its "File" text is used only when the file
    // it resolves to lies directly in the preset folder; otherwise the name is derived from the
    // entry's DataID, so that an edited index can never point outside the preset folder.
    static juce::File getInstalledFile(const juce::XmlElement& entry);

    // Copies a readable preset library into the folder and lists it; an already listed DataID
    // (compared without regard to case) has its copy replaced and the index left alone.
    bool installPresetFile(const juce::File& file);

    void saveIndex();

    std::unique_ptr<juce::XmlElement> presetFileInformation;
    std::vector<int> selectedPresets;

private:
    static juce::String fileNameFor(const juce::String& dataId);
    juce::String unusedFileNameFor(const juce::String& dataId) const;
};
} // namespace x52718_file
