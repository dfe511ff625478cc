#pragma once

// Prepares everything the main window and the commands expect before the first window is built:
// preference defaults, the application-wide objects in their creation order, the hidden modes,
// fonts, MIDI preferences, the factory preset library, the Japanese translations, the undo
// limits, the default library and the installed preset libraries. Runs at every start.
void configureApplicationAtStartup();

// Copies the MIDI port preferences into the device manager; they take effect at its next
// openPorts. In automatic mode the preferred port names are left as they are.
void applyMidiPreferences();

// Sets the heights of the list fonts from "ProgramListHeight" and announces a preferences change.
void applyProgramListHeight();
