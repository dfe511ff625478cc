#!/usr/bin/env bash
# An edited library and Ctrl+N: the unsaved-changes question comes; Cancel (Escape) keeps the
# library, its file and its edited mark, and the edit is what Ctrl+S then saves.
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
env -u XDG_CONFIG_HOME HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" \
    SVTN_MIDI_BACKEND=virtual "$app" "$library" > "$app_output" 2>&1 &
app_pid=$!
title="sorvatone Patch Archive - Kept.svtnlib"
wait_until 60 "main window titled \"$title\"" has_window "$title"
wait_for_lasting_window "$title"

# Cut program 0: the library is edited.
press "$(window_titled "$title")" ctrl+x
edited_title="$title (edited)"
wait_for_ui 30 "the cut to mark the library edited" has_window "$edited_title"

question="Unsaved Changes"
press "$(window_titled "$edited_title")" ctrl+n
wait_for_ui 30 "the unsaved-changes question" has_window "$question"
press "$(window_titled "$question")" Escape
wait_for_ui 30 "the question to close" has_no_window "$question"
sleep 1
has_window "$edited_title" || fail "the title no longer names the edited library"
[ "$(program_in_library "$library" 0)" = "Before Cut|Someone" ] || fail "the file changed"

# The cut is still there: saving writes it (the default program's binary, the texts kept).
press "$(window_titled "$edited_title")" ctrl+s
wait_for_ui 30 "the save to clear the edited mark" has_window "$title"
saved="$(program_in_library "$library" 0)"
echo "program 0 after the save: $saved"
[ "${saved%%|*}" != "Before Cut" ] || fail "the cut was lost"
[ "${saved#*|}" = "Someone" ] || fail "the programmer text was lost"

press "$(window_titled "$title")" ctrl+q
expect_clean_exit_after 30 "Ctrl+Q"
