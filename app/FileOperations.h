#pragma once

#include "files/PresetFileManager.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

// The file operations that start-up, the command line, file drops and the menu commands share,
// and the alerts for read and write result codes. Message thread only. Questions, choosers and
// alerts go through application::FilePrompts (in the program, the dialogs of ui::DialogSeam);
// none is shown while another modal dialog is open, except an alert of that dialog's own action
// (ui::ModalDialogState).

// Reads a library file and, when it reads, makes it the library: the current file, the edited
// flag and the undo history start afresh. A failed read changes nothing. Returns the read code.
int openLibraryFile(const juce::File& file);

// Writes the library; on success the file becomes the current file and the library unedited.
// Returns the write code.
int writeLibraryFile(const juce::File& file);

// Reads a program file into one library program as the undoable step "LoadProgram".
int loadProgramFile(const juce::File& file, int programNumber);

// Rebuilds the list of preset libraries from the preset folder's index, one per entry, in index
// order: an entry whose installed file cannot be read keeps its place as a stand-in marked
// unreadable, and the entries after it are read all the same (each file found unreadable goes to
// unreadable when given). Returns the read code of the first file that could not be read, 0 when
// all were read. The preset views and the current program are told in every case, since the list
// was emptied first.
int reloadPresets();
int reloadPresets(std::vector<x52718_file::PresetFileManager::UnreadablePreset>* unreadable);

// One alert names the installed files of a reading that it found unreadable and the reading
// before had not, each with its read code's text, so that the user is told of each once while it
// stays unreadable. While another dialog is open, the alert waits until it has closed.
void tellOfUnreadablePresets(const std::vector<x52718_file::PresetFileManager::UnreadablePreset>& unreadable);

// reloadPresets, then tellOfUnreadablePresets.
int reloadPresetsTellingUnreadable();

// Runs a change of the preset index (true when it changed the index) and then
// reloadPresetsTellingUnreadable. A current preset program follows its library's entry to
// wherever the index now has it (another instance's changes are read in with this one), and
// nothing is current once that library is no longer listed or cannot be read. Returns what the
// change returned; a change that returns false reloads nothing.
bool changePresetIndex(const std::function<bool()>& change);

// Writes to the current file, or asks for one when there is none. Shows a write error itself.
bool saveLibrary();

// Asks for a file name (forcing the library extension) and writes the library there.
bool saveLibraryAs();

// 0 when the caller may drop the library's unsaved changes (nothing edited, "No", or "Yes" and
// the library was saved); 1 when the caller must stop (Cancel, a failed or cancelled save, or a
// modal dialog already open); 2 for any other answer.
int confirmDiscardChanges();

// Asks for a file to write through the save chooser and forces the extension onto the chosen
// name. When the forced name differs from the chosen one and names an existing file, asks before
// replacing it. The default File when the user cancels either question or a modal dialog is open.
juce::File chooseFileToSave(const juce::String& title, const juce::String& extension);

// loadProgramFile into the one selected program, with an alert on failure; nothing unless
// exactly one program is selected.
void loadProgramFileIntoSelection(const juce::File& file);

// Installs a preset library into the preset folder and reloads the preset libraries, with an
// alert on failure.
void importPresetFile(const juce::File& file);

// The alerts for a read or a write code: the code's text, and below it the file that was read
// or written, so that the user knows which one failed.
void showReadErrorDialog(int code, const juce::File& file);
// The read alert naming what was asked for where that is no local file (a dropped web link).
void showReadErrorDialogNaming(int code, const juce::String& name);
void showWriteErrorDialog(int code, const juce::File& file);
