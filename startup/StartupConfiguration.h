#pragma once

#include <juce_core/juce_core.h>

// When the start reads the preset libraries: at once, or later through
// installAndReadPresetLibraries. The main window's first picture does not need them.
enum class PresetLibraries
{
    readAtOnce,
    readLater
};

// Prepares everything the main window and the commands expect before the first window is built:
// preference defaults, the application-wide objects in their creation order, the hidden modes,
// fonts, MIDI preferences, the Japanese translations, the undo limits, the default library and,
// unless asked to wait, the factory preset library and the installed preset libraries. Runs at
// every start.
void configureApplicationAtStartup(PresetLibraries presets = PresetLibraries::readAtOnce);

// Installs the factory preset library into the preset folder unless it is there unchanged, then
// reads every installed preset library.
void installAndReadPresetLibraries();

// Copies the MIDI port preferences into the device manager; they take effect at its next
// openPorts. In automatic mode the preferred port names are left as they are.
void applyMidiPreferences();

// Sets the heights of the list fonts from "ProgramListHeight" and announces a preferences change.
void applyProgramListHeight();

// The notice shown once at start when the preferences file or the preset folder's index could not
// be read whole; each part names its damaged copy only when this start kept one. Another when the
// preferences' folder cannot be named, so that nothing of this run is kept. Empty when both were
// read.
juce::String preferencesResetNotice();
