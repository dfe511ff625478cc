#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace x52718_menu
{
// The ids of the application's commands, each named after its message key without "Menu"
// ("MenuFileNew" is fileNew). The menus, the default keys, the buttons bound to commands and the
// start-up all reach a command by its id; 0 is not a command.
namespace CommandIds
{
enum Id : juce::CommandID
{
    fileNew = 1,
    fileOpen = 2,
    fileSave = 3,
    fileSaveAs = 4,
    fileLoadProgram = 5,
    fileSaveProgram = 6,
    fileLoadTuning = 7,
    fileSaveTuning = 8,
    fileImportTuningWindow = 9,
    fileImportTuning = 10,
    fileImportTuningMap = 11,
    fileExportTuning = 12,
    fileImportPresetFile = 13,
    fileImportTonewrightFile = 14,
    fileSavePreset = 15,
    fileExit = 16,
    fileTuningTemplate = 17,
    editUndo = 18,
    editRedo = 19,
    editCut = 20,
    editCopy = 21,
    editPaste = 22,
    editClear = 23,
    editProgramTuning = 24,
    midiReceiveLibrary = 25,
    midiWriteLibrary = 26,
    midiReceiveProgram = 27,
    midiWriteProgram = 28,
    midiReceiveTuning = 29,
    midiWriteTuning = 30,
    midiTransCurrentTuning = 31,
    optionPreferences = 32,
    optionOpenPresetWindow = 33,
    optionAbout = 34,
    optionDeletePresetFile = 35,
    optionOpenDebugWindow = 36,
};

// The ids run without a gap from the first to the last.
constexpr Id first = fileNew;
constexpr Id last = optionOpenDebugWindow;
constexpr int count = last - first + 1;
} // namespace CommandIds
} // namespace x52718_menu
