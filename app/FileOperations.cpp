/*
 * Carries out the library, program and preset file commands. Library and program files are read
 * into fresh objects and applied only when reading succeeds. Success is then announced through the
 * broadcasters, and the last-saved file and edited flag are updated. Every question goes through
 * FilePrompts with ModalDialogState set around it, so while another modal dialog is open a
 * question answers Cancel and a file chooser returns no file. Preset changes reload the whole
 * installed list and follow the current preset's index entry to its new position.
 */
#include "app/FileOperations.h"

#include "app/ApplicationUndoManager.h"
#include "app/CurrentProgramData.h"
#include "app/DataChangeBroadcaster.h"
#include "app/DataEditStatus.h"
#include "app/ErrorMessageKeys.h"
#include "app/FilePrompts.h"
#include "app/LastSavedFileStatus.h"
#include "app/PresetDataChangeBroadcaster.h"
#include "app/SelectedProgramStatus.h"
#include "app/actions/SetProgramDataAction.h"
#include "base/ModalDialogState.h"
#include "data/CQVWResource.h"
#include "data/DataCenter.h"
#include "files/FileExtensionChecker.h"
#include "files/FileExtensions.h"
#include "files/FileResultCodes.h"
#include "files/LibraryFileReader.h"
#include "files/LibraryFileWriter.h"
#include "files/PresetFileManager.h"
#include "files/ProgramFileReader.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

namespace
{
using application::FilePrompts;

// Re-announces a current library program after its data was replaced, without sending it to the
// instrument again; other sources are left alone.
void notifyCurrentProgramViews()
{
    auto* current = x52718_data::CurrentProgramData::getInstance();
    if (current->source == x52718_data::CurrentProgramData::libraryProgram)
        current->triggerAsyncUpdate();
}

// Runs one question with the modal-dialog state set around it; 0 (Cancel) when another modal
// dialog is already open.
int askModally(const juce::String& title, FilePrompts::ButtonSet buttons, const juce::String& message)
{
    auto* modalState = ui::ModalDialogState::getInstance();
    auto* prompts = FilePrompts::get();
    if (modalState->isModalDialogOpen() || prompts == nullptr)
        return FilePrompts::cancelAnswer;

    // While the question runs, the flag is set, so any other askModally or chooseFileToSave
    // returns at once instead of stacking a second dialog.
    modalState->setModalDialogOpen(true);
    const int result = prompts->ask(title, buttons, message);
    modalState->setModalDialogOpen(false);
    return result;
}

// Keeps the key tables in step with the result codes, so each code from the readers and writers
// has a message key.
static_assert(ReadErrorKeys.size() == FileReadError::count && WriteErrorKeys.size() == FileWriteError::count,
              "one message key for every file result code");

template <size_t Count>
juce::String errorText(const std::array<const char*, Count>& keys, int code)
{
    // A negative or out-of-range code yields empty text, so the alert then shows only the blank
    // lines and the file name.
    return code < 0 || code >= (int) Count ? juce::String() : CQVWResource::getString(keys[(size_t) code]);
}

juce::String readErrorText(int code)
{
    return errorText(ReadErrorKeys, code);
}

// The text of the code's key and, below it, the file's name.
template <size_t Count>
void showErrorDialog(const std::array<const char*, Count>& keys, int code, const juce::String& name)
{
    if (auto* prompts = FilePrompts::get())
        prompts->showAlert(CQVWResource::getString("CommonErrorDialogTitle"), errorText(keys, code) + "\n\n" + name);
}
} // namespace

int openLibraryFile(const juce::File& file)
{
    // The file is read into a separate, initialized library, so a failed read leaves the current
    // library and undo history untouched.
    auto library = std::make_unique<x52718_data::LibraryData>();
    library->initialize();
    const int code = x52718_file::LibraryFileReader(library.get()).read(file);
    if (code != FileReadError::NoError)
        return code;

    // Views are told only after the copy, and the saved file, edited flag and undo history are
    // reset last, since the loaded library starts unedited.
    x52718_data::DataCenter::getInstance()->libraryData = *library;
    data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
    notifyCurrentProgramViews();
    application::LastSavedFileStatus::getInstance()->setLastSavedFile(file);
    application::DataEditStatus::getInstance()->setEdited(false);
    // Earlier undo steps belong to the replaced library; clearing them also broadcasts, which
    // reaches the library views once more.
    application::ApplicationUndoManager::getInstance()->clearUndoHistory();
    return FileReadError::NoError;
}

int writeLibraryFile(const juce::File& file)
{
    const auto& library = x52718_data::DataCenter::getInstance()->libraryData;
    // On failure the last-saved file and the edited flag keep their old values, so the library
    // still counts as unsaved.
    const int code = x52718_file::LibraryFileWriter(&library).write(file);
    if (code != FileWriteError::NoError)
        return code;

    application::LastSavedFileStatus::getInstance()->setLastSavedFile(file);
    application::DataEditStatus::getInstance()->setEdited(false);
    return FileWriteError::NoError;
}

int loadProgramFile(const juce::File& file, int programNumber)
{
    // Read into a local record first; a failed read changes no library program and adds no undo
    // step.
    x52718_data::ProgramData program;
    const int code = x52718_file::ProgramFileReader(&program).read(file);
    if (code != FileReadError::NoError)
        return code;

    // Applied as one undoable transaction, so undo restores the program that slot held before;
    // perform's answer is not checked.
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    undoManager->beginNewTransaction("LoadProgram");
    undoManager->perform(new x52718_action::SetProgramDataAction(programNumber, program));
    return FileReadError::NoError;
}

int reloadPresets()
{
    return reloadPresets(nullptr);
}

int reloadPresets(std::vector<x52718_file::PresetFileManager::UnreadablePreset>* unreadable)
{
    auto& list = x52718_data::DataCenter::getInstance()->presetLibrary.presetData;
    // The list is emptied before reading, so it holds only what readInstalledPresets adds, even
    // when reading fails.
    while (! list.empty())
        list.pop_back();

    const int code = x52718_file::PresetFileManager::getInstance()->readInstalledPresets(list, unreadable);

    // Also after a failure: the list was emptied, and views must not keep showing what it held.
    data::PresetDataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
    notifyCurrentProgramViews();
    return code;
}

void tellOfUnreadablePresets(const std::vector<x52718_file::PresetFileManager::UnreadablePreset>& unreadable)
{
    // One alert for the files found unreadable since the last reading, each with its code's text.
    juce::StringArray paragraphs;
    // Only newly found files are reported; a file already reported once does not cause another
    // alert.
    for (const auto& preset : unreadable)
        if (preset.newlyFound)
            paragraphs.add(readErrorText(preset.code) + "\n\n" + preset.file.getFullPathName());
    if (paragraphs.isEmpty())
        return;
    auto* prompts = FilePrompts::get();
    if (prompts == nullptr)
    {
        // Nobody to tell: the next reading tells them.
        x52718_file::PresetFileManager::getInstance()->forgetUnreadableFound();
        return;
    }
    // Another dialog is open: told once it has closed.
    if (! ui::ModalDialogState::getInstance()->mayOpenDialog())
    {
        // A copy of the list is kept and the call is retried every 250 ms until no dialog blocks
        // it.
        juce::Timer::callAfterDelay(250, [unreadable] { tellOfUnreadablePresets(unreadable); });
        return;
    }
    prompts->showAlert(CQVWResource::getString("CommonErrorDialogTitle"), paragraphs.joinIntoString("\n\n"));
}

int reloadPresetsTellingUnreadable()
{
    std::vector<x52718_file::PresetFileManager::UnreadablePreset> unreadable;
    const int code = reloadPresets(&unreadable);
    tellOfUnreadablePresets(unreadable);
    return code;
}

bool changePresetIndex(const std::function<bool()>& change)
{
    auto* manager = x52718_file::PresetFileManager::getInstance();
    auto* current = x52718_data::CurrentProgramData::getInstance();
    std::unique_ptr<juce::XmlElement> currentEntry;
    // The current entry is copied before the change, because installing or removing files can move
    // it to another index.
    if (current->source == x52718_data::CurrentProgramData::presetProgram && current->presetIndex >= 0)
        if (const auto* entry = manager->presetFileInformation->getChildElement(current->presetIndex))
            currentEntry = std::make_unique<juce::XmlElement>(*entry);

    // When the change fails, nothing is reloaded and the current selection is left as it was.
    if (! change())
        return false;
    reloadPresetsTellingUnreadable();

    if (currentEntry == nullptr)
        return true;
    const auto& list = x52718_data::DataCenter::getInstance()->presetLibrary.presetData;
    const int now = manager->positionOf(*currentEntry);
    // The selection is cleared when the entry is gone, lies outside the reloaded list or is marked
    // unreadable.
    if (now < 0 || now >= (int) list.size() || list[(size_t) now].unreadable)
        current->clearSelection();
    else if (now != current->presetIndex)
    {
        // The same preset moved, say from index 2 to 1: only the index and the views change, and
        // nothing is sent again.
        current->presetIndex = now;
        current->triggerAsyncUpdate();
    }
    return true;
}

bool saveLibrary()
{
    const auto current = application::LastSavedFileStatus::getInstance()->getLastSavedFile();
    // With no file saved or opened yet, saving asks for a name as Save As does.
    if (current.getFullPathName().isEmpty())
        return saveLibraryAs();

    const int code = writeLibraryFile(current);
    if (code == FileWriteError::NoError)
        return true;
    showWriteErrorDialog(code, current);
    return false;
}

juce::File chooseFileToSave(const juce::String& title, const juce::String& extension)
{
    auto* modalState = ui::ModalDialogState::getInstance();
    auto* prompts = FilePrompts::get();
    if (modalState->isModalDialogOpen() || prompts == nullptr)
        return {};

    const file::FileExtensionChecker checker(extension);
    modalState->setModalDialogOpen(true);
    const auto chosen = prompts->chooseFileToSave(title, "*" + checker.extension);
    modalState->setModalDialogOpen(false);
    // An empty file means the chooser was cancelled; nothing is checked or written.
    if (chosen == juce::File())
        return {};

    // Only an OK answer keeps the target; Cancel or a blocked dialog returns no file.
    const auto target = checker.applyTo(chosen);
    // The chooser warned about the name that was typed, not about the one the extension makes.
    if (target != chosen && target.exists())
    {
        const auto message = CQVWResource::getString("FileReplaceCheckMessage") + "\n" + target.getFileName();
        if (askModally(title, FilePrompts::okCancel, message) != FilePrompts::yesAnswer)
            return {};
    }
    return target;
}

bool saveLibraryAs()
{
    const auto target = chooseFileToSave(CQVWResource::getString("FileSaveLibraryTitle"), LibraryFileExtension);
    if (target == juce::File())
        return false;

    const int code = writeLibraryFile(target);
    if (code != FileWriteError::NoError)
    {
        showWriteErrorDialog(code, target);
        return false;
    }
    return true;
}

int confirmDiscardChanges()
{
    // An unedited library needs no question, and the result is 0.
    if (! application::DataEditStatus::getInstance()->isEdited())
        return 0;

    const auto title = CQVWResource::getString("FileDiscardCheckTitle");
    const auto message = CQVWResource::getString("FileDiscardCheckMessage");
    // A question cannot be asked while another dialog is open, so the answer is 1.
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return 1;

    // Yes saves and gives 0 only when saving succeeds, otherwise 1; No gives 0; Cancel, including
    // a missing prompts object, gives 1; any other answer gives 2.
    switch (askModally(title, FilePrompts::yesNoCancel, message))
    {
        case FilePrompts::yesAnswer: return saveLibrary() ? 0 : 1;
        case FilePrompts::noAnswer: return 0;
        case FilePrompts::cancelAnswer: return 1;
        default: return 2;
    }
}

void loadProgramFileIntoSelection(const juce::File& file)
{
    const auto selected = ui::SelectedProgramStatus::getInstance()->getSelectedPrograms();
    // Loads only when exactly one program is selected; otherwise it silently does nothing.
    if (selected.size() != 1)
        return;

    const int code = loadProgramFile(file, (int) selected.front());
    if (code != FileReadError::NoError)
        showReadErrorDialog(code, file);
}

void importPresetFile(const juce::File& file)
{
    auto* manager = x52718_file::PresetFileManager::getInstance();
    // Any failure of the install is reported with the same import-failed message, whatever its
    // cause.
    if (! changePresetIndex([&] { return manager->installPresetFile(file); }))
        showReadErrorDialog(FileReadError::FailedToImportPresetData, file);
}

void showReadErrorDialog(int code, const juce::File& file)
{
    // The alert names the file by its full path.
    showReadErrorDialogNaming(code, file.getFullPathName());
}

void showReadErrorDialogNaming(int code, const juce::String& name)
{
    showErrorDialog(ReadErrorKeys, code, name);
}

void showWriteErrorDialog(int code, const juce::File& file)
{
    showErrorDialog(WriteErrorKeys, code, file.getFullPathName());
}
