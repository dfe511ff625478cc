#!/usr/bin/env bash
# The application's shortcuts work in its other windows as in the main window: with the preset
# window focused, Ctrl+S saves the library, Ctrl+Z undoes the last edit and Ctrl+Q quits (asking
# first about the unsaved change).
# Argument: the application.
set -euo pipefail
app="$1"
simulator=""
source "$(dirname "$0")/instrument_session.sh"
source "$(dirname "$0")/library_files.sh"

write_quiet_preferences "$session/home"
library="$session/Kept.svtnlib"
write_library "$library" "Before Cut" "Someone"

hold_window_manager_atoms
start_app_with_virtual_ports "$library"
title="sorvatone Patch Archive - Kept.svtnlib"
edited="$title (edited)"
wait_until 60 "main window titled \"$title\"" has_window "$title"
wait_for_lasting_window "$title"

key_to "$main" ctrl+p
wait_for_ui 30 "the preset window" has_window "Presets"
presets="$(window_titled "Presets")"

# An edit in the main window, then the shortcuts from the preset window.
key_to "$(window_titled "$title")" ctrl+x
wait_for_ui 30 "the cut to mark the library edited" has_window "$edited"
saved_inode="$(stat -c %i "$library")"
key_to "$presets" ctrl+s
wait_for_ui 30 "Ctrl+S in the preset window to save" has_window "$title"
[ "$(stat -c %i "$library")" != "$saved_inode" ] || fail "Ctrl+S in the preset window wrote nothing"
[ "$(program_in_library "$library" 0)" != "Before Cut|Someone" ] || fail "the saved file lacks the cut"

key_to "$presets" ctrl+z
wait_for_ui 30 "Ctrl+Z in the preset window to undo the cut" has_window "$edited"

key_to "$presets" ctrl+q
question="Unsaved Changes"
wait_for_ui 30 "Ctrl+Q in the preset window to ask about the unsaved change" has_window "$question"
key_to "$(window_titled "$question")" n
expect_clean_exit_after 30 "Ctrl+Q in the preset window and No"
# No: the undo was not saved; the file keeps what Ctrl+S wrote.
[ "$(program_in_library "$library" 0)" != "Before Cut|Someone" ] || fail "the undone cut was saved after No"
echo "shortcuts work in the preset window"
