#!/usr/bin/env bash
# Names whose bytes are not UTF-8 text reach the application through its arguments, at the first
# start and handed over by a later one, directly or through a working folder named so: each ends
# in the read alert naming the file with the bytes escaped (\xE9), or in an answer on the terminal
# for an option, and the application goes on working. Run in the sanitizer build as well, where
# an overflow that does not crash is caught.
# Argument: the application.
set -euo pipefail
app="$1"
simulator=""
source "$(dirname "$0")/instrument_session.sh"
source "$(dirname "$0")/library_files.sh"

write_quiet_preferences "$session/home"
files="$session/files"
latin1_folder="$files/"$'\xe0 '
mkdir -p "$latin1_folder"
write_library "$files/"$'caf\xe9.svtnlib' "Latin One" "Someone"
write_library "$latin1_folder/x.svtnlib" "In Latin One" "Someone"
write_library "$files/"$'caf\xc3\xa9.svtnlib' "Text Name" "Someone"
write_library "$files/Other.svtnlib" "Other" "Someone"

# Options and the environment are answered on the terminal.
start_in "$files" $'-\xe9'
[ "$status" -eq 2 ] || fail "an option that is not text: status $status"
grep -qF 'unknown option "-\xE9"' "$session/start.out" || fail "the option is not named escaped: $(cat "$session/start.out")"
backend=$'socket:/tmp/\xe0' start_in "$files"
[ "$status" -eq 2 ] || fail "a backend that is not text: status $status"
grep -qF 'SVTN_MIDI_BACKEND: "socket:/tmp/\xE0" is not UTF-8 text' "$session/start.out" \
    || fail "the backend is not named escaped: $(cat "$session/start.out")"
echo "an option and a backend that are not text are answered on the terminal"

# expect_alert_naming NAME: the read alert names NAME (as shown, escaped) and closes on Escape.
expect_alert_naming() {
    read_alert "Error"
    echo "alert: $(tr '\n' ' ' <<< "$alert_text")"
    grep -qF "The file could not be opened." <<< "$alert_text" || fail "the alert for $1 is not the read alert"
    grep -qF "$1" <<< "$alert_text" || fail "the alert does not name $1"
    key_to "$alert_window" Escape
    wait_for_ui 20 "end of the alert for $1" has_no_window "Error"
}

# hand_over FOLDER ARGUMENT...: a later start from FOLDER, which hands over and ends with 0.
hand_over() {
    start_in "$@"
    [ "$status" -eq 0 ] || fail "the later start with $* ended with $status: $(cat "$session/start.out")"
}

hold_window_manager_atoms
untitled="sorvatone Patch Archive - Untitled"

# A relative name from a working folder that is not text, at the first start.
cd "$latin1_folder"
start_app_with_virtual_ports x.svtnlib
cd "$files"
expect_alert_naming "$files/\\xE0 /x.svtnlib"
wait_for_lasting_window "$untitled"
key_to "$main" ctrl+q
expect_clean_exit_after 30 "Ctrl+Q"

# An absolute Latin-1 name at the first start; then later starts hand over more.
start_app_with_virtual_ports "$files/"$'caf\xe9.svtnlib'
expect_alert_naming "$files/caf\\xE9.svtnlib"
wait_for_lasting_window "$untitled"

hand_over "$latin1_folder" x.svtnlib
expect_alert_naming "$files/\\xE0 /x.svtnlib"
hand_over "$latin1_folder" -- "$files/"$'caf\xc3\xa9.svtnlib'
opened="sorvatone Patch Archive - "$'caf\xc3\xa9.svtnlib'
wait_for_ui 30 "the library named in text opened" has_window "$opened"
hand_over "$files" $'caf\xe9.svtnlib'
expect_alert_naming "$files/caf\\xE9.svtnlib"
has_window "$opened" || fail "the library that was open changed"
echo "each name that is not text was refused with the read alert naming it escaped"
# A Latin-1 name of another kind is passed over; the library after it opens.
hand_over "$files" $'\xe9t\xe9.txt' Other.svtnlib
wait_for_ui 30 "the library after the passed-over name opened" has_window "sorvatone Patch Archive - Other.svtnlib"

key_to "$(window_titled "sorvatone Patch Archive - Other.svtnlib")" ctrl+q
expect_clean_exit_after 30 "Ctrl+Q"
echo "names that are not text are refused and the application goes on working"
