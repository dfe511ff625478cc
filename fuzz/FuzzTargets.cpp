/*
 * Holds the registry of named fuzz targets and the per-process setup they share: a scratch folder
 * in the temp directory named by process id, HOME and XDG_CONFIG_HOME pointed inside it, a message
 * manager on this thread, and the preferences-file locator. prepareProcess must run before
 * scratchFile, which writes into the folder it sets. require aborts when a checked property fails.
 */
#include "fuzz/FuzzTargets.h"

#include "app/PreferencesData.h"
#include "files/PresetFileManager.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace fuzz
{
const std::vector<Target>& targets()
{
    // Built once, on the first call; the scala_file target is left out of libFuzzer builds.
    static const std::vector<Target> all {
        { "xml_document", xmlDocument },       { "zip_archive", zipArchive },
        { "library_file", libraryFile },       { "container_file", containerFile },
        { "sectioned_record", sectionedRecord }, { "preferences_file", preferencesFile },
        { "preset_index", presetIndex },       { "older_editor_file", olderEditorFile },
        { "midi_stream", midiStream },
        { "sysex_reply", sysExReply },         { "clipboard_text", clipboardText },
        { "preset_folder", presetFolder },
#if ! SVTN_FUZZ_LIBFUZZER_BUILD
        { "scala_file", scalaFile },
#endif
    };
    return all;
}

// Linear search by exact name; returns null when no target matches.
const Target* findTarget(const juce::String& name)
{
    for (const auto& target : targets())
        if (name == target.name)
            return &target;
    return nullptr;
}

namespace
{
juce::File& scratchFolder()
{
    // Empty until prepareProcess sets it.
    static juce::File folder;
    return folder;
}
} // namespace

juce::File prepareProcess()
{
    auto& folder = scratchFolder();
    // Naming the folder by process id keeps fuzz processes running in parallel from sharing
    // scratch files.
    folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                 .getChildFile("sorvatone-fuzz-" + juce::String((int) getpid()));
    folder.getChildFile("home").createDirectory();
    // Paths derived from the home or config directory then resolve inside the scratch folder.
    setenv("HOME", folder.getChildFile("home").getFullPathName().toRawUTF8(), 1);
    setenv("XDG_CONFIG_HOME", folder.getChildFile("home/.config").getFullPathName().toRawUTF8(), 1);
    // The code under test announces its changes as it does in the application, through the
    // message thread: this thread becomes it.
    juce::MessageManager::getInstance();
    // As the application's start does: the preset folder lies beside the preferences file.
    x52718_file::PresetFileManager::locatePreferencesFile = [] {
        return x52718_preferences::PreferencesData::getPreferencesFile();
    };
    return folder;
}

juce::File scratchFile(const uint8_t* data, size_t size, const char* extension)
{
    // Each call reuses the same file for an extension and truncates it first, so a shorter input
    // leaves no bytes of the previous one.
    const auto file = scratchFolder().getChildFile(juce::String("input") + extension);
    juce::FileOutputStream out(file);
    require(out.openedOk() && out.setPosition(0) && out.truncate().wasOk(), "cannot write the scratch file");
    // An empty input skips the write and leaves an empty file.
    if (size > 0)
        out.write(data, size);
    out.flush();
    return file;
}

void require(bool condition, const char* message)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz target property failed: %s\n", message);
    // Aborting lets the fuzzer record the failed property as a crash.
    std::abort();
}
} // namespace fuzz
