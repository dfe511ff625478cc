#pragma once

#include <juce_core/juce_core.h>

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

// Rebuilds the list of preset libraries from the preset folder's index. Stops at the first entry
// that cannot be read and returns its code, with its file in unreadable when that is given; the
// preset views and the current program are told in every case, since the list was emptied first.
int reloadPresets(juce::File* unreadable = nullptr);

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
