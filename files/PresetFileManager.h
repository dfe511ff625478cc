#pragma once

#include "base/Singleton.h"
#include "data/PresetData.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace x52718_file
{
// The per-user preset folder: installed copies of preset library files and the index that
// lists them in installation order. The index is loaded once and written only by saveIndex().
// An index that cannot be read whole is kept beside it as a damaged copy, the entries that can
// still be read from it are listed, and the index is written again with them, so that the next
// start reads it whole.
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

    // "Preset Data" beside the preferences file, created when nothing is at its path; the default
    // File when there is no preferences file.
    static juce::File getPresetFolder();

    // Where the preferences file is. The application sets it at start; the file layer knows
    // nothing else of the preferences.
    static inline std::function<juce::File()> locatePreferencesFile;

    // How many preset libraries the preset window lists. Each listed entry is read into memory
    // at every start, so the index in memory holds no more entries than this; the ones after
    // them are kept aside unread and written back after the listed ones.
    static constexpr int maxListedPresets = 256;

    // The installed copy an index entry stands for. Its "File" text is used only when it names a
    // file directly in the preset folder; otherwise the name is derived from the entry's DataID
    // and passes the same rule, so that an edited index can never point outside the preset
    // folder. A name that fails the rule gives an empty File, which no read or write accepts.
    static juce::File getInstalledFile(const juce::XmlElement& entry);

    // Copies a readable preset library into the folder and lists it; an already listed DataID
    // (compared without regard to case) has its copy replaced and the index left alone. A new
    // library is refused while the index holds as many entries as the window lists, and so is
    // one whose index cannot be written: its copy is removed again and the list stays as it was.
    bool installPresetFile(const juce::File& file);

    // Writes the index over the old one in one step; false when it could not be written, and
    // the old index is then left as it was. The write's result code goes to writeCode when given.
    bool saveIndex(int* writeCode = nullptr);

    // Appends the installed preset library of each listed entry to the list, in index order.
    // Each installed file is read once, however many entries name it. Stops at the first that
    // cannot be read and returns its read code, with that file in unreadable when it is given;
    // 0 when every entry was read.
    int readInstalledPresets(std::vector<x52718_data::PresetData>& list, juce::File* unreadable = nullptr) const;

    // True when this start found an index that could not be read whole.
    bool indexWasDamaged() const noexcept { return damaged; }

    // The copy of that index kept beside it; the default File when none was kept (an empty file,
    // one that is no regular file or cannot be read, or a copy that could not be written).
    const juce::File& damagedIndexCopy() const noexcept { return damagedCopy; }

    // The entries that can be picked out of an index that cannot be read whole: each entry element
    // that is whole and can be read on its own, in their order (an entry with a name that is not
    // UTF-8 text, or one cut off, is passed over); nothing from a document that declares entities.
    // Takes time in proportion to the text's length.
    static std::unique_ptr<juce::XmlElement> salvageIndex(const std::string& text);

    std::unique_ptr<juce::XmlElement> presetFileInformation;
    std::vector<int> selectedPresets;

private:
    // Reads the index, or what can be read of it.
    void readIndex(const juce::File& index);

    static juce::String fileNameFor(const juce::String& dataId);
    juce::String unusedFileNameFor(const juce::String& dataId) const;

    // Entries of the index file beyond maxListedPresets, in their order.
    std::vector<std::unique_ptr<juce::XmlElement>> unlistedEntries;

    bool damaged = false;
    juce::File damagedCopy;
    // The damaged index is written again with the entries read from it only where nothing else of
    // it is lost by that: its bytes were kept as the copy, or it held none.
    bool mayWriteBack = false;
};
} // namespace x52718_file
