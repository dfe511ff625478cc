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
// lists them in installation order. The index is loaded at start; every change of it (an
// installation, a removal, the write-back below) reads it again from disk under a lock on the
// folder and makes its change to what it found, so that another running instance's entries are
// neither dropped nor brought back. An index that cannot be read whole is kept beside it as a
// damaged copy, the entries that can still be read from it are listed, and the index is written
// again with them, so that the next start reads it whole.
class PresetFileManager : public Singleton<PresetFileManager>, public juce::DeletedAtShutdown
{
public:
    static constexpr const char* presetFolderName = "Preset Data";
    static constexpr const char* indexFileName = "PresetFileInformation.xml";
    static constexpr const char* indexRootTag = "sorvatone_PresetInformation";
    static constexpr const char* entryTag = "Preset";
    static constexpr const char* dataIdTag = "DataID";
    static constexpr const char* fileTag = "File";
    // Beside the index; its lock is what the changes of the index wait for.
    static constexpr const char* lockFileName = "PresetFileInformation.xml.lock";

    // How long a change of the index waits for another instance's change to end. The changes take
    // milliseconds; a lock held longer belongs to an instance that hangs, and the change then
    // goes on without it (it still reads the index again just before writing it), so that the
    // message thread is never held for longer than this.
    static constexpr int lockWaitMilliseconds = 2000;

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

    // Installs a preset library file: it is read once (a regular file only, links followed as
    // every reader does), and the bytes read are the ones checked and the ones installed, so a
    // file changed or swapped meanwhile never puts anything unchecked into the folder.
    bool installPresetFile(const juce::File& file);

    // Installs a readable preset library given as its bytes. An already listed DataID (compared
    // without regard to case) has its copy replaced and the index left alone. A new library is
    // refused while the index holds as many entries as the window lists, and so is one whose
    // index cannot be written: its copy is removed again and the index stays as it was.
    bool installPresetBytes(const juce::MemoryBlock& bytes);

    enum class Removal
    {
        nothing,    // no position named an entry that may be removed; nothing was written
        removed,    // the index on disk no longer lists those entries
        notWritten, // the index could not be written; it still lists them, on disk as in memory
    };

    // Removes the entries at these positions of the index in memory, each once, except the
    // factory library's; the installed copies stay in the folder. Positions beyond the index are
    // passed over. The write's result code goes to writeCode when given.
    Removal removeEntries(const std::vector<int>& positions, int* writeCode = nullptr);

    // Writes the index in memory over the old one in one step; false when it could not be
    // written, and the old index is then left as it was. The write's result code goes to
    // writeCode when given. Unlike the changes above, it neither locks nor reads the index again.
    bool saveIndex(int* writeCode = nullptr);

    // The factory library's entry: the one its DataID names, wherever it stands in the index.
    static bool isFactoryEntry(const juce::XmlElement& entry);

    // The position in the index of an entry equal to this one; -1 when there is none.
    int positionOf(const juce::XmlElement& entry) const;

    // An installed preset library that could not be read.
    struct UnreadablePreset
    {
        juce::File file;
        int code = 0;           // its read result code
        bool newlyFound = true; // not found unreadable by the last reading that asked for them
    };

    // Appends the installed preset library of each listed entry to the list, in index order, so
    // that each list position is the index position of its library. Each installed file is read
    // once, however many entries name it. An entry whose file cannot be read keeps its place as a
    // stand-in marked unreadable, with no programs, named after the file, and the readable
    // entries after it are read all the same; each such file goes to unreadable when it is given.
    // Returns the read code of the first file that could not be read; 0 when every entry was read.
    int readInstalledPresets(std::vector<x52718_data::PresetData>& list,
                             std::vector<UnreadablePreset>* unreadable = nullptr) const;

    // The next reading finds every unreadable file anew (one not yet told of, for instance).
    void forgetUnreadableFound() noexcept { unreadableFound.clear(); }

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

    // The index in memory: one element for the manager's life, its entries read again with each
    // change of the index.
    std::unique_ptr<juce::XmlElement> presetFileInformation;
    std::vector<int> selectedPresets;

private:
    // Reads the index, or what can be read of it, in place of the one in memory. At start
    // (starting) it also notes for the notice whether the index was damaged and where its copy
    // is; later it keeps the index in memory when the one on disk is there but cannot be read at
    // all (a write would fail then too).
    void readIndex(bool starting);
    // Takes the entries beyond maxListedPresets aside.
    void splitListed();
    // Writes the bytes of a checked library to the installed copy.
    static bool writeCopy(const juce::MemoryBlock& bytes, const juce::File& target);

    static juce::String fileNameFor(const juce::String& dataId);
    juce::String unusedFileNameFor(const juce::String& dataId) const;

    // Entries of the index file beyond maxListedPresets, in their order.
    std::vector<std::unique_ptr<juce::XmlElement>> unlistedEntries;

    // Installed files found unreadable by the last reading, by their full names.
    mutable std::vector<juce::String> unreadableFound;

    bool damaged = false;
    juce::File damagedCopy;
    // The damaged index is written again with the entries read from it only where nothing else of
    // it is lost by that: its bytes were kept as the copy, or it held none.
    bool mayWriteBack = false;
};
} // namespace x52718_file
