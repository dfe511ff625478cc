#include "startup/StartupConfiguration.h"

#include "app/ApplicationUndoManager.h"
#include "app/CurrentLanguageModel.h"
#include "app/CurrentProgramData.h"
#include "app/DataChangeBroadcaster.h"
#include "app/DataEditStatus.h"
#include "app/DebugModeModel.h"
#include "app/FactoryPresetInstaller.h"
#include "app/FileLayerConnection.h"
#include "app/FileOperations.h"
#include "app/LastSavedFileStatus.h"
#include "app/PreferenceKeys.h"
#include "app/PreferencesData.h"
#include "app/PreferencesDataChangeBroadcaster.h"
#include "app/PresetDataChangeBroadcaster.h"
#include "app/SelectedProgramStatus.h"
#include "base/ModalDialogState.h"
#include "data/CQVWResource.h"
#include "data/DataCenter.h"
#include "files/FactoryPresetData.h"
#include "files/PresetFileManager.h"
#include "menu/ApplicationMenuManager.h"
#include "midi/MidiDeviceManager.h"
#include "startup/LayerConnection.h"
#include "ui/window/FontLibrary.h"

#include <vector>

namespace
{
constexpr int expectedDeviceFamilyCode = 2654;
constexpr int undoMaxUnits = 2000000;
constexpr int undoMinTransactions = 20;

constexpr const char* developerModeMarker = "HiddenToolsOn_64170.cfg";
constexpr const char* debugModeMarker = "TraceKeys.cfg";

// The framework's translation-file form; its words appear on the framework's own buttons and
// menu items.
constexpr const char* japaneseTranslations = "language: Japanese\r\n"
                                             "countries: ja\r\n"
                                             "\r\n"
                                             "\"Cut\" = \"カット\"\r\n"
                                             "\"Copy\" = \"コピー\"\r\n"
                                             "\"Paste\" = \"ペースト\"\r\n"
                                             "\"Delete\" = \"クリア\"\r\n"
                                             "\"Select All\" = \"すべてを選択\"\r\n"
                                             "\"Undo\" = \"元に戻す\"\r\n"
                                             "\"Redo\" = \"やり直す\"\r\n"
                                             "\"OK\" = \"OK\"\r\n"
                                             "\"Cancel\" = \"キャンセル\"\r\n"
                                             "\"Yes\" = \"はい\"\r\n"
                                             "\"No\" = \"いいえ\"\r\n";

void addPreferenceDefaults()
{
    using namespace x52718_preferences;
    auto* preferences = PreferencesData::getInstance();
    for (const auto& row : preferenceKeys)
    {
        if (! row.hasDefault)
            continue;
        switch (row.kind)
        {
            case PreferenceKey::boolean: preferences->setDefaultBool(row.key, row.defaultNumber != 0); break;
            case PreferenceKey::text: preferences->setDefaultString(row.key, row.defaultText); break;
            case PreferenceKey::integer: preferences->setDefaultInt(row.key, row.defaultNumber); break;
        }
    }
}

// Only a file counts; a folder of that name does not switch anything on.
bool markerPresent(const char* name)
{
    const auto preferencesFile = x52718_preferences::PreferencesData::getPreferencesFile();
    return preferencesFile != juce::File() && preferencesFile.getSiblingFile(name).existsAsFile();
}

void applyMarkerFiles()
{
    if (markerPresent(developerModeMarker))
        x52718_application::DebugModeModel::getInstance()->developerMode = true;
    if (markerPresent(debugModeMarker))
    {
        auto* model = x52718_application::DebugModeModel::getInstance();
        model->debugMode = true;
        model->debugView = true;
    }
}
} // namespace

void configureApplicationAtStartup(PresetLibraries presets)
{
    // The preferences store first: it is deleted last and takes what the others store on the way.
    addPreferenceDefaults();

    CQVWResource::getInstance();
    auto* deviceManager = midi::MidiDeviceManager::getInstance();
    application::PreferencesDataChangeBroadcaster::getInstance();
    x52718_data::DataCenter::getInstance();
    application::connectFileLayer();
    startup::connectLayers();

    applyMarkerFiles();

    ui::SelectedProgramStatus::getInstance();
    x52718_data::CurrentProgramData::getInstance();
    ui::ModalDialogState::getInstance();
    // Obtains the undo manager and registers every command.
    x52718_menu::ApplicationMenuManager::getInstance();
    data::DataChangeBroadcaster::getInstance();
    data::PresetDataChangeBroadcaster::getInstance();
    application::DataEditStatus::getInstance();
    application::LastSavedFileStatus::getInstance();

    deviceManager->setFamilyCode(expectedDeviceFamilyCode);

    ui::FontLibrary::getInstance()->registerNamedFonts();

    applyMidiPreferences();
    applyProgramListHeight();

    x52718_file::PresetFileManager::getInstance();

    if (x52718_application::CurrentLanguageModel::getInstance()->language == 1)
        juce::LocalisedStrings::setCurrentMappings(new juce::LocalisedStrings(juce::CharPointer_UTF8(japaneseTranslations), false));

    auto* undoManager = application::ApplicationUndoManager::getInstance();
    undoManager->setMaxNumberOfStoredUnits(undoMaxUnits, undoMinTransactions);

    x52718_data::DataCenter::getInstance()->libraryData.initialize();

    if (presets == PresetLibraries::readAtOnce)
        installAndReadPresetLibraries();
}

void installAndReadPresetLibraries()
{
    // A failed installation is silent: the run goes on with whatever the preset folder holds. An
    // installed library that cannot be read is told of once the start has shown its windows (the
    // libraries may be read before them).
    installPresetLibraryFromMemory(x52718_file::FactoryPresetData::getData(), x52718_file::FactoryPresetData::getSize());
    std::vector<x52718_file::PresetFileManager::UnreadablePreset> unreadable;
    reloadPresets(&unreadable);
    juce::MessageManager::callAsync([unreadable] { tellOfUnreadablePresets(unreadable); });
}

juce::String preferencesResetNotice()
{
    if (x52718_preferences::PreferencesData::getPreferencesFile() == juce::File())
        return CQVWResource::getString("PreferencesFolderUnusableMessage");
    // A message, followed by the damaged copy's name when this start kept one.
    const auto naming = [](const char* message, const juce::File& copy) {
        auto paragraph = CQVWResource::getString(message);
        if (copy != juce::File())
            paragraph << "\n\n"
                      << CQVWResource::getString("PreferencesDamagedCopyMessage") << "\n"
                      << copy.getFullPathName();
        return paragraph;
    };
    juce::StringArray notice;
    using x52718_preferences::PreferencesData;
    if (const auto* preferences = PreferencesData::getInstance(); preferences->wasReset())
        notice.add(naming("PreferencesResetMessage", preferences->damagedCopy()));
    const auto* presets = x52718_file::PresetFileManager::getInstanceWithoutCreating();
    if (presets != nullptr && presets->indexWasDamaged())
        notice.add(naming("PresetIndexResetMessage", presets->damagedIndexCopy()));
    return notice.joinIntoString("\n\n");
}
