/*
 * Exercises the start-up configuration against files in the preferences folder. Each fixture test
 * resets the shared singleton state, then lays out some mix of preference files, marker files,
 * earlier damaged copies, preset indexes or environment variables. It then calls
 * configureApplicationAtStartup and checks the stored preferences, font heights, debug flags, the
 * start-up notice and what ended up on disk. The fixture's helpers write a preferences XML body
 * and read one key's Value attribute back, reporting "<missing>" or "<no value>" when the element
 * or attribute is absent. Tests that change the environment delete the application objects so the
 * next start resolves its folders afresh.
 */
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ShellTestSupport.h"
#include "tests/support/TestSupport.h"

#include "app/CurrentLanguageModel.h"
#include "app/DebugModeModel.h"
#include "app/PreferencesData.h"
#include "data/CQVWResource.h"
#include "startup/StartupConfiguration.h"
#include "data/DataCenter.h"
#include "data/ParameterDescriptorTables.h"
#include "data/ProgramParameterFormat.h"
#include "files/FactoryPresetData.h"
#include "files/PresetFileManager.h"
#include "files/PresetFileWriter.h"
#include "midi/MidiDeviceManager.h"
#include "ui/window/FontLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
using namespace svtn_shell_test;

class StartupConfigurationTest : public ::testing::Test
{
protected:
    void SetUp() override { resetApplicationState(); }
    void TearDown() override
    {
        // Clears any translation table a Japanese-language start installed, so later tests see the
        // framework's words untranslated.
        juce::LocalisedStrings::setCurrentMappings(nullptr);
        resetApplicationState();
    }

    static void writePreferences(const juce::String& body)
    {
        // The folder may not exist after a reset; the file is written as a whole XML document so
        // the test controls exactly which keys are present.
        preferencesFolder().createDirectory();
        preferencesFolder()
            .getChildFile(x52718_preferences::PreferencesData::fileName)
            .replaceWithText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PreferencesData>" + body + "</PreferencesData>\n");
    }

    static juce::String storedValue(const juce::String& key)
    {
        // parse gives null for a missing or unparsable file; the released pointer goes straight
        // into owner so it is freed on every return below.
        auto* root = juce::XmlDocument::parse(
            preferencesFolder().getChildFile(x52718_preferences::PreferencesData::fileName)).release();
        std::unique_ptr<juce::XmlElement> owner(root);
        if (root == nullptr || root->getChildByName(key) == nullptr)
            return "<missing>";
        // An element that exists without a Value attribute yields "<no value>", which lets a test
        // tell a key kept as found from one filled with a default.
        return root->getChildByName(key)->getStringAttribute("Value", "<no value>");
    }

    // The font is looked up by key in the shared font library on each call, so the height reflects
    // any change applyProgramListHeight made.
    static float fontHeight(const char* key) { return ui::FontLibrary::getInstance()->findFont(key)->getHeight(); }
};

TEST_F(StartupConfigurationTest, FirstStartStoresEveryDefaultAndListFontsOfHeight15)
{
    // With no preferences file on disk this is a first start; save writes the in-memory defaults
    // so storedValue can read them from the file.
    configureApplicationAtStartup();
    x52718_preferences::PreferencesData::getInstance()->save();

    // MainWindowPositionX is expected to stay absent, so not every key receives a default at
    // start.
    const std::pair<const char*, const char*> expected[] = {
        { "MidiPortAutoScan", "1" }, { "AutoReceive", "1" }, { "WarnBeforeWriting", "1" },
        { "MidiInPort", "" },        { "MidiOutPort", "" },  { "LastSavedFolder", "" },
        { "ShowPresetWindow", "0" }, { "ProgramListHeight", "25" },
        { "MainWindowPositionX", "<missing>" },
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(storedValue(key), value) << key;

    for (const char* key : { "ProgramListNumber", "ProgramListName", "ProgramListScaleSet", "PresetListItemProgram" })
        EXPECT_FLOAT_EQ(fontHeight(key), 15.0f) << key;
    EXPECT_EQ(midi::MidiDeviceManager::getInstance()->getFamilyCode(), 2654);
}

TEST_F(StartupConfigurationTest, StoredValuesAreKeptAndOnlyMissingKeysGetDefaults)
{
    // ProgramListHeight without a value still counts as present.
    writePreferences("<AutoReceive Value=\"0\"/><MidiInPort Value=\"Port A\"/><ProgramListHeight/>");
    // The stored AutoReceive and MidiInPort values and the value-less ProgramListHeight element
    // must survive the start; only absent keys such as MidiPortAutoScan are filled.
    configureApplicationAtStartup();
    x52718_preferences::PreferencesData::getInstance()->save();

    EXPECT_EQ(storedValue("AutoReceive"), "0");
    EXPECT_EQ(storedValue("MidiInPort"), "Port A");
    // The element was kept without a Value attribute rather than replaced by the default 25.
    EXPECT_EQ(storedValue("ProgramListHeight"), "<no value>");
    EXPECT_EQ(storedValue("MidiPortAutoScan"), "1");
    // A row height of 0 as read gives list fonts of height 0 (the framework's smallest).
    EXPECT_LT(fontHeight("ProgramListName"), 1.0f);
}

TEST_F(StartupConfigurationTest, ListFontHeightsFollowTheRowHeightAndOtherFontsKeepTheirs)
{
    // Each pair is a row height and the expected list font height; the pairs fit three fifths of
    // the row height rounded down, for example 24 × 0.6 = 14.4 gives 14 and 26 × 0.6 = 15.6 gives
    // 15.
    const std::pair<int, float> cases[] = { { 25, 15.0f }, { 24, 14.0f }, { 26, 15.0f }, { 30, 18.0f } };
    configureApplicationAtStartup();
    auto* preferences = x52718_preferences::PreferencesData::getInstance();
    for (const auto& [rowHeight, fontSize] : cases)
    {
        // Each case calls applyProgramListHeight after setting the preference so the list fonts
        // pick up the new row height.
        preferences->setInt("ProgramListHeight", rowHeight);
        applyProgramListHeight();
        for (const char* key : { "ProgramListNumber", "ProgramListName", "ProgramListCategory", "PresetListItemPresetData",
                                 "PresetListItemProgram", "ProgramListVoiceMode", "ProgramListSliderAssign",
                                 "ProgramListVco1Wave", "ProgramListVco2Wave", "ProgramListScaleSet" })
            EXPECT_FLOAT_EQ(fontHeight(key), fontSize) << key << " at row height " << rowHeight;
        // Fonts outside the program and preset lists keep fixed heights whatever the row height.
        EXPECT_FLOAT_EQ(fontHeight("FavoriteDisplayNumber"), 18.0f);
        EXPECT_FLOAT_EQ(fontHeight("HeaderModeButton"), 12.0f);
        EXPECT_FLOAT_EQ(fontHeight("DialogText"), 20.0f);
    }
}

TEST_F(StartupConfigurationTest, MarkerFilesSwitchOnHiddenModesAndFoldersDoNot)
{
    // Each case says what to create for the developer marker and the trace marker: nullptr creates
    // nothing, "folder" a directory, any other text a file.
    struct Case
    {
        const char* developerFile;
        const char* traceEntry; // "file", "folder" or none
        bool developer, debug;
    };
    // A marker switches its mode on only when it is a regular file: in the last case a folder
    // under the developer marker's name leaves developer mode off while the trace file still turns
    // debug mode on.
    const Case cases[] = {
        { nullptr, nullptr, false, false },
        { "file", nullptr, true, false },
        { nullptr, "file", false, true },
        { nullptr, "folder", false, false },
        { "folder", "file", false, true },
    };
    for (const auto& c : cases)
    {
        // The debug model is a singleton, so each case starts from a reset state and creates the
        // preferences folder again.
        resetApplicationState();
        preferencesFolder().createDirectory();
        const auto make = [](const char* kind, const char* name) {
            if (kind == nullptr)
                return;
            const auto entry = preferencesFolder().getChildFile(name);
            if (juce::String(kind) == "folder")
                entry.createDirectory();
            else
                entry.replaceWithText("anything");
        };
        make(c.developerFile, "HiddenToolsOn_64170.cfg");
        // The trace marker is expected to set both debugMode and debugView, which are checked
        // together below.
        make(c.traceEntry, "TraceKeys.cfg");

        configureApplicationAtStartup();
        auto* model = x52718_application::DebugModeModel::getInstance();
        EXPECT_EQ(model->developerMode, c.developer);
        EXPECT_EQ(model->debugMode, c.debug);
        EXPECT_EQ(model->debugView, c.debug);
    }
}

// The notice at start names the damaged copy only when this start kept one, and then the copy
// holds the file's bytes; an earlier copy, or whatever else has its name, is never replaced: the
// copy takes the next free name. A file with nothing to keep leaves no copy.
TEST_F(StartupConfigurationTest, ThePreferencesResetNoticeNamesOnlyACopyThatWasKept)
{
    using x52718_preferences::PreferencesData;
    // The notice expected when preferences were reset and no copy was kept.
    const auto reset = CQVWResource::getString("PreferencesResetMessage");
    const auto copy = preferencesFolder().getChildFile("PreferencesData.xml.damaged");
    const auto second = preferencesFolder().getChildFile("PreferencesData.xml.damaged-2");
    // Builds the notice expected when a copy was kept: the reset text, a blank line, the copy
    // message and the copy's full path.
    const auto keptAs = [&reset](const juce::File& kept) {
        return reset + "\n\n" + CQVWResource::getString("PreferencesDamagedCopyMessage") + "\n" + kept.getFullPathName();
    };
    // Guards against the plain reset text reading like the kept-copy wording, so rows expecting
    // only the reset notice could not pass by accident.
    ASSERT_FALSE(reset.containsIgnoreCase("kept as"));
    // A preferences document cut off mid-element: unparsable, yet with bytes worth keeping.
    const juce::String cutOff = "<PreferencesData><AutoReceive Value=\"0\"/><Midi";

    struct Row
    {
        const char* name;
        const char* earlierCopy; // what lies at the copy's place before the start: text, "<folder>" or none
        // makeFile creates whatever stands at the preferences file's path and returns whether that
        // worked.
        std::function<bool(const juce::File&)> makeFile;
        juce::String notice;
        juce::String copyAfter;  // the copy's text after the start, "<folder>" or "<none>"
        juce::String secondCopy; // the same for the copy's next name
    };
    const auto text = [](const juce::String& t) { return [t](const juce::File& f) { return f.replaceWithText(t); }; };
    // mkfifo returns 0 on success; the FIFO row below expects the bare reset notice and no copy.
    const auto fifo = [](const juce::File& f) { return ::mkfifo(f.getFullPathName().toRawUTF8(), 0600) == 0; };
    // A readable file gives no notice. A cut-off one is copied to the first free name, so a
    // different earlier copy or a folder in the way sends it to "-2", while an earlier copy with
    // the same bytes is reused and named. An empty file or a FIFO gives the bare reset notice with
    // no copy.
    const Row rows[] = {
        { "readable", nullptr, text("<PreferencesData/>"), "", "<none>", "<none>" },
        { "cut off", nullptr, text(cutOff), keptAs(copy), cutOff, "<none>" },
        { "cut off, beside an earlier copy", "earlier", text(cutOff), keptAs(second), "earlier", cutOff },
        { "cut off, beside an earlier copy of the same bytes", cutOff.toRawUTF8(), text(cutOff), keptAs(copy), cutOff, "<none>" },
        { "empty", nullptr, text(""), reset, "<none>", "<none>" },
        { "empty, beside an earlier copy", "earlier", text(""), reset, "earlier", "<none>" },
        { "FIFO", nullptr, fifo, reset, "<none>", "<none>" },
        { "cut off, a folder in the copy's place", "<folder>", text(cutOff), keptAs(second), "<folder>", cutOff },
    };
    const auto now = [](const juce::File& file) {
        if (file.isDirectory())
            return juce::String("<folder>");
        return file.existsAsFile() ? file.loadFileAsString() : juce::String("<none>");
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Resets so the previous row's copies and singletons do not carry over.
        resetApplicationState();
        ASSERT_TRUE(preferencesFolder().createDirectory());
        if (row.earlierCopy != nullptr)
        {
            // createDirectory returns a Result rather than a bool, hence wasOk.
            ASSERT_TRUE(juce::String(row.earlierCopy) == "<folder>" ? copy.createDirectory().wasOk() : copy.replaceWithText(row.earlierCopy));
        }
        ASSERT_TRUE(row.makeFile(PreferencesData::getPreferencesFile()));

        // Each row checks the notice and both copy names, so a copy written under the wrong name
        // fails here.
        EXPECT_EQ(preferencesResetNotice(), row.notice);
        EXPECT_EQ(now(copy), row.copyAfter);
        EXPECT_EQ(now(second), row.secondCopy);
    }
}

// A HOME or XDG_CONFIG_HOME whose bytes are not UTF-8 names a folder no File can name: the start
// goes on with its settings in memory, says so once, and writes nothing, neither there nor in
// another folder the framework would have made of the name. A usable XDG_CONFIG_HOME beside such
// a HOME is used as ever.
TEST_F(StartupConfigurationTest, AConfigFolderNamedInBytesThatAreNotTextKeepsNothingAndSaysSo)
{
    using x52718_preferences::PreferencesData;
    svtn_test::ScopedTempFolder temp;
    const auto base = temp.get().getFullPathName().toStdString();
    // A folder name with a byte that is not valid UTF-8, made with mkdir directly because
    // juce::File cannot name it.
    const auto notText = base + "/h\xe0 ";
    ASSERT_EQ(::mkdir(notText.c_str(), 0700), 0);
    // (Other programs the framework runs, such as gsettings, may keep their own caches there.)
    const auto writtenInNotText = [&] {
        // Checked with access on the raw bytes because juce::File cannot address this folder;
        // .config and Preferences are where preferences would otherwise land.
        return ::access((notText + "/.config").c_str(), F_OK) == 0 || ::access((notText + "/Preferences").c_str(), F_OK) == 0;
    };
    const auto unusable = CQVWResource::getString("PreferencesFolderUnusableMessage");
    // Ensures an empty resource string cannot make the rows that expect no notice
    // indistinguishable from the others.
    ASSERT_TRUE(unusable.isNotEmpty());

    struct Row
    {
        const char* what;
        std::string home;
        const char* config; // nullptr: not set
        juce::String notice;
    };
    const auto config = base + "/config";
    // The first two rows put the unusable name in HOME or in XDG_CONFIG_HOME; only the third,
    // whose XDG_CONFIG_HOME is usable, is expected to store its settings normally.
    const Row rows[] = {
        { "HOME", notText, nullptr, unusable },
        { "XDG_CONFIG_HOME", base, notText.c_str(), unusable },
        { "HOME beside a usable XDG_CONFIG_HOME", notText, config.c_str(), "" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Both variables are restored when these objects leave scope at the end of each row; a
        // null value leaves XDG_CONFIG_HOME unset.
        const svtn_test::ScopedEnvironment home("HOME", row.home.c_str()), configHome("XDG_CONFIG_HOME", row.config);
        // Drops the singletons so the start below resolves the preferences folder under this row's
        // environment.
        deleteApplicationObjects();
        configureApplicationAtStartup();
        EXPECT_EQ(preferencesResetNotice(), row.notice);
        // The run goes on: its settings live in memory.
        auto* preferences = PreferencesData::getInstance();
        // Setting and reading back a value shows the preferences keep working in memory even when
        // nothing can be stored.
        preferences->setString("LastSavedFolder", "/somewhere");
        EXPECT_EQ(preferences->getString("LastSavedFolder"), "/somewhere");
        // Counted before deletion: with an unusable folder no preset library is listed, not even
        // the factory one.
        const auto presets = x52718_data::DataCenter::getInstance()->presetLibrary.presetData.size();
        // Deleting the objects before the checks means anything they write on the way out is
        // already on disk.
        deleteApplicationObjects();

        EXPECT_FALSE(writtenInNotText());
        // These absolute names are where the files would land at the filesystem root if the
        // unusable folder were taken as empty.
        for (const auto* name : { "/Preferences", "/.config", "/Preset Data", "/PreferencesData.xml" })
            EXPECT_FALSE(juce::File(name).exists()) << name;
        // config here is the outer base + "/config" string, not the row's value, so every row
        // checks the same place and only the usable row should have a file there.
        const auto kept = juce::File(juce::String(config)).getChildFile("Preferences").getChildFile(PreferencesData::folderName);
        EXPECT_EQ(kept.getChildFile(PreferencesData::fileName).existsAsFile(), row.notice.isEmpty());
        EXPECT_EQ(presets, row.notice.isEmpty() ? 1u : 0u);
        // Removes the Preferences folder under config so the next row cannot find this row's file.
        kept.getParentDirectory().deleteRecursively();
    }
    // The temporary folder's own removal passes over what it cannot name.
    std::filesystem::remove_all(notText);
}

TEST_F(StartupConfigurationTest, FactoryLibraryIsInstalledAndReadWhileAStaleTemporaryFileIsIgnored)
{
    // Something another user could have left under the old fixed name in the shared folder.
    const auto stale = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("TempPresetData.svtnpreset");
    // Remembers whether the file was already there so that only a file this test created is
    // deleted afterwards.
    const bool staleWasThere = stale.exists();
    if (! staleWasThere)
        stale.replaceWithText("not a preset library");
    // Compared after the start to show the start did not rewrite the file.
    const auto staleSize = stale.getSize();

    configureApplicationAtStartup();

    auto& presets = x52718_data::DataCenter::getInstance()->presetLibrary.presetData;
    // Exactly one library, the factory one, is expected; the stale file must not add a second.
    ASSERT_EQ(presets.size(), 1u);
    const auto& factory = presets.front();
    EXPECT_EQ(factory.information.DataID, "VELK_sorvatone_FactoryPreset");

    // 200 programs of distinct names, each a program the instrument accepts ("PROG" at byte 0).
    std::set<juce::String> names;
    for (const auto& program : factory.programData)
    {
        // Bytes 0 to 3 hold "PROG" and bytes 4 to 15 the 12-character name, padded with spaces as
        // "Warm Pad 1  " shows.
        EXPECT_EQ(juce::String((const char*) program.binary.data(), 4), "PROG");
        names.insert(juce::String((const char*) program.binary.data() + 4, 12));
    }
    // The set reaching 200 shows that no two program names repeat.
    EXPECT_EQ(names.size(), 200u);
    EXPECT_EQ(juce::String((const char*) factory.programData[0].binary.data() + 4, 12), "Warm Pad 1  ");
    // Program 17 is the second variant of the third family: mono voice mode, second scale set.
    EXPECT_EQ(formatProgramParameter(factory.programData[17].binary.data(), { 0, 17 }), "MONO");
    EXPECT_EQ(formatProgramParameter(factory.programData[17].binary.data(), { 0, 23 }), "Pure Major");

    // Installed into the preset folder; nothing temporary is left beside it; the stale file is
    // neither used nor touched.
    const auto folder = x52718_file::PresetFileManager::getPresetFolder();
    // A non-recursive count: exactly one installed library file in the preset folder.
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles, "*.isvtnpreset"), 1);
    // The preferences folder's top level must hold no visible files, and the next line also rules
    // out hidden ones whose names contain "temp".
    EXPECT_EQ(preferencesFolder().getNumberOfChildFiles(juce::File::findFiles | juce::File::ignoreHiddenFiles, "*"), 0);
    EXPECT_EQ(preferencesFolder().getNumberOfChildFiles(juce::File::findFiles, "*temp*"), 0);
    EXPECT_TRUE(stale.existsAsFile());
    EXPECT_EQ(stale.getSize(), staleSize);
    if (! staleWasThere)
        stale.deleteFile();

    // A second start installs the same library again without a second index entry.
    deleteApplicationObjects();
    // The second start must reuse the index entry rather than add one beside the existing library.
    configureApplicationAtStartup();
    EXPECT_EQ(x52718_data::DataCenter::getInstance()->presetLibrary.presetData.size(), 1u);
}

TEST_F(StartupConfigurationTest, AStartThatReadsThePresetLibrariesLaterLeavesThemAloneUntilItDoes)
{
    // With readLater the start leaves the preset libraries unread and uninstalled until
    // installAndReadPresetLibraries runs.
    configureApplicationAtStartup(PresetLibraries::readLater);
    const auto folder = x52718_file::PresetFileManager::getPresetFolder();
    auto& presets = x52718_data::DataCenter::getInstance()->presetLibrary.presetData;
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles, "*.isvtnpreset"), 0);
    EXPECT_TRUE(presets.empty());

    installAndReadPresetLibraries();
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets.front().information.DataID, "VELK_sorvatone_FactoryPreset");
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles, "*.isvtnpreset"), 1);
}

TEST_F(StartupConfigurationTest, MidiPreferencesReachTheDeviceManagerOnlyInManualMode)
{
    // Names set before the start show whether the start overwrote them.
    auto* manager = midi::MidiDeviceManager::getInstance();
    manager->setPreferredInputName("Earlier In");
    manager->setPreferredOutputName("Earlier Out");

    writePreferences("<MidiPortAutoScan Value=\"1\"/><MidiInPort Value=\"In\"/>");
    // With MidiPortAutoScan on, the stored MidiInPort is not passed on and the earlier names stay.
    configureApplicationAtStartup();
    EXPECT_TRUE(manager->isAutoScan());
    EXPECT_EQ(manager->getPreferredInputName(), "Earlier In");

    // Manual mode copies the names, empty ones included.
    auto* preferences = x52718_preferences::PreferencesData::getInstance();
    preferences->setBool("MidiPortAutoScan", false);
    // MidiOutPort was never stored, so its default empty name replaces "Earlier Out".
    applyMidiPreferences();
    EXPECT_FALSE(manager->isAutoScan());
    EXPECT_EQ(manager->getPreferredInputName(), "In");
    EXPECT_EQ(manager->getPreferredOutputName(), "");
}

TEST_F(StartupConfigurationTest, JapaneseLanguageTranslatesTheFrameworkWordsAndOthersLeaveMappingsAlone)
{
    // Language 0 is expected to leave translate returning its input unchanged.
    x52718_application::CurrentLanguageModel::getInstance()->language = 0;
    configureApplicationAtStartup();
    EXPECT_EQ(juce::translate("Cancel"), "Cancel");

    // Reset between the two starts so the second installs its mappings from a clean state.
    resetApplicationState();
    x52718_application::CurrentLanguageModel::getInstance()->language = 1;
    configureApplicationAtStartup();
    // The expected strings are given as UTF-8 bytes and wrapped in CharPointer_UTF8 so they are
    // read as UTF-8 text.
    EXPECT_EQ(juce::translate("Cancel"), juce::String(juce::CharPointer_UTF8("\xe3\x82\xad\xe3\x83\xa3\xe3\x83\xb3\xe3\x82\xbb\xe3\x83\xab")));
    EXPECT_EQ(juce::translate("Select All"), juce::String(juce::CharPointer_UTF8("\xe3\x81\x99\xe3\x81\xb9\xe3\x81\xa6\xe3\x82\x92\xe9\x81\xb8\xe6\x8a\x9e")));
    // "OK" stays untranslated, so the table covers only some framework words.
    EXPECT_EQ(juce::translate("OK"), "OK");
}

TEST(FactoryPresetDataTest, EmbeddedBytesAreAPresetLibraryContainer)
{
    // A zip archive: local file header signature first.
    ASSERT_GT(x52718_file::FactoryPresetData::getSize(), 4u);
    EXPECT_EQ(juce::String((const char*) x52718_file::FactoryPresetData::getData(), 2), "PK");
}
} // namespace

// A preset index with an entry named in Latin-1 among readable ones: the start lists the readable
// ones (and the factory library), keeps the index's bytes beside it, and says so in the start-up
// notice, with the copy's name; beside a damaged preferences file, one notice says both. The next
// start reads the index written back and says nothing.
TEST_F(StartupConfigurationTest, APresetIndexThatCannotBeReadWholeIsToldOnceAndItsReadableEntriesKept)
{
    using x52718_file::PresetFileManager;
    const auto presets = preferencesFolder().getChildFile(PresetFileManager::presetFolderName);
    const auto index = presets.getChildFile(PresetFileManager::indexFileName);
    const auto copy = presets.getChildFile(juce::String(PresetFileManager::indexFileName) + ".damaged");
    // The second entry's name and file hold a byte that is not valid UTF-8, so the index cannot be
    // read whole while its first entry can.
    const std::string damagedIndex = "<sorvatone_PresetInformation><Preset><DataID>MyStudio</DataID><File>MyStudio.isvtnpreset</File></Preset>"
                                     "<Preset><DataID>Caf\xe9</DataID><File>Caf\xe9.isvtnpreset</File></Preset></sorvatone_PresetInformation>";
    const auto copyNamed = CQVWResource::getString("PreferencesDamagedCopyMessage") + "\n" + copy.getFullPathName();
    const auto indexNotice = CQVWResource::getString("PresetIndexResetMessage") + "\n\n" + copyNamed;
    ASSERT_TRUE(CQVWResource::getString("PresetIndexResetMessage").isNotEmpty());
    const auto listed = [] {
        juce::StringArray ids;
        for (const auto& preset : x52718_data::DataCenter::getInstance()->presetLibrary.presetData)
            ids.add(preset.information.DataID);
        return ids;
    };

    // Runs once alone and once beside a cut-off preferences file, to check the two notices are
    // joined into one.
    for (const bool preferencesDamaged : { false, true })
    {
        SCOPED_TRACE(preferencesDamaged ? "beside damaged preferences" : "alone");
        resetApplicationState();
        ASSERT_TRUE(presets.createDirectory());
        auto myStudio = std::make_unique<x52718_data::PresetData>();
        myStudio->information.DataID = "MyStudio";
        // The writer returns 0 on success; MyStudio's library file must exist for its index entry
        // to be listed.
        ASSERT_EQ(x52718_file::PresetFileWriter(myStudio.get()).write(presets.getChildFile("MyStudio.isvtnpreset")), 0);
        // replaceWithData writes the raw bytes, so the non-UTF-8 byte reaches disk unchanged.
        ASSERT_TRUE(index.replaceWithData(damagedIndex.data(), damagedIndex.size()));
        if (preferencesDamaged)
            writePreferences("<AutoReceive Value=\"0\"/><Midi");

        configureApplicationAtStartup();
        // With both problems, the preferences part comes first, then a blank line, then the index
        // part.
        const auto expected = preferencesDamaged ? CQVWResource::getString("PreferencesResetMessage") + "\n\n"
                                                       + CQVWResource::getString("PreferencesDamagedCopyMessage") + "\n"
                                                       + preferencesFolder().getChildFile("PreferencesData.xml.damaged").getFullPathName()
                                                       + "\n\n" + indexNotice
                                                 : indexNotice;
        EXPECT_EQ(preferencesResetNotice(), expected);
        // The readable entry comes first, then the factory library added at start; the unreadable
        // entry is dropped.
        EXPECT_EQ(listed(), (juce::StringArray { "MyStudio", "VELK_sorvatone_FactoryPreset" }));
        juce::MemoryBlock kept;
        ASSERT_TRUE(copy.loadFileAsData(kept));
        // The copy must hold the original bytes exactly, the non-UTF-8 one included.
        EXPECT_EQ(kept, juce::MemoryBlock(damagedIndex.data(), damagedIndex.size()));

        deleteApplicationObjects();
        // A fresh start reads the index the first one wrote back, so it gives no notice and lists
        // the same two libraries.
        configureApplicationAtStartup();
        EXPECT_EQ(preferencesResetNotice(), "") << "said once";
        EXPECT_EQ(listed(), (juce::StringArray { "MyStudio", "VELK_sorvatone_FactoryPreset" }));
    }
}
