#!/usr/bin/env bash
# Two running copies of the application on one display, each with its own HOME and runtime
# folder: Ctrl+C in the first puts its program 0 on the desktop clipboard, Ctrl+V in the second
# pastes it over its program 0, Ctrl+S saves the second's library to its file, and the saved file
# holds the program with its programmer text.
# Argument: the application.
set -euo pipefail
app="$1"
simulator=""
source "$(dirname "$0")/instrument_session.sh"
source "$(dirname "$0")/library_files.sh"

second_pid=""
trap 'if [ -n "$second_pid" ]; then kill -9 "$second_pid" 2>/dev/null || true; wait "$second_pid" 2>/dev/null || true; fi; cleanup' EXIT
mkdir -p "$session/home2"
mkdir -m 700 "$session/runtime2"
write_quiet_preferences "$session/home"
write_quiet_preferences "$session/home2"
write_library "$session/Source.svtnlib" "Travelling" "Copied Across"
write_library "$session/Target.svtnlib"
[ "$(program_in_library "$session/Source.svtnlib" 0)" = "Travelling|Copied Across" ] || fail "the source library was not written"

hold_window_manager_atoms
env -u XDG_CONFIG_HOME HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" \
    SVTN_MIDI_BACKEND=virtual "$app" "$session/Source.svtnlib" > "$app_output" 2>&1 &
app_pid=$!
source_title="sorvatone Patch Archive - Source.svtnlib"
wait_until 60 "first window titled \"$source_title\"" has_window "$source_title"

env -u XDG_CONFIG_HOME HOME="$session/home2" XDG_RUNTIME_DIR="$session/runtime2" \
    SVTN_MIDI_BACKEND=virtual "$app" "$session/Target.svtnlib" > "$session/second.out" 2>&1 &
second_pid=$!
target_title="sorvatone Patch Archive - Target.svtnlib"
second_window_titled() {
    local id
    for id in $(timeout 5 xdotool search --pid "$second_pid" --name . 2>/dev/null || true); do
        if [ "$(timeout 5 xdotool getwindowname "$id" 2>/dev/null || true)" = "$1" ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
second_has_window() {
    second_window_titled "$1" > /dev/null
}
wait_until 60 "second window titled \"$target_title\"" second_has_window "$target_title"
kill -0 "$app_pid" 2> /dev/null || fail "the first instance ended when the second started"
# Windows are made anew when they get the application's look-and-feel; wait until both stay.
wait_for_lasting_window "$source_title"
wait_for_lasting_window "$target_title" second_window_titled

# The first instance owns the clipboard once it has taken the copy (nothing owns it before).
clipboard_owned() {
    timeout 5 xclip -selection clipboard -o -t TARGETS > /dev/null 2>&1
}
clipboard_owned && fail "the clipboard is owned before the copy"
press "$(window_titled "$source_title")" ctrl+c
wait_for_ui 30 "the copy on the clipboard" clipboard_owned
press "$(second_window_titled "$target_title")" ctrl+v
edited_title="$target_title (edited)"
wait_for_ui 30 "the paste to mark the second library edited" second_has_window "$edited_title"
has_window "$source_title" || fail "copying changed the first library"

press "$(second_window_titled "$edited_title")" ctrl+s
wait_for_ui 30 "the save to clear the edited mark" second_has_window "$target_title"
saved="$(program_in_library "$session/Target.svtnlib" 0)"
echo "program 0 of the saved file: $saved"
[ "$saved" = "Travelling|Copied Across" ] || fail "the saved file holds \"$saved\""

press "$(second_window_titled "$target_title")" ctrl+q
end=$((SECONDS + 30))
while kill -0 "$second_pid" 2> /dev/null && [ "$SECONDS" -lt "$end" ]; do sleep 0.1; done
kill -0 "$second_pid" 2> /dev/null && fail "the second instance did not quit"
wait "$second_pid" || fail "the second instance ended with status $?"
second_pid=""

press "$(window_titled "$source_title")" ctrl+q
expect_clean_exit_after 30 "Ctrl+Q"
