#!/usr/bin/env bash
# Later starts hand their arguments to the running application as a file manager does.
# - With the preferences dialog open, a later start naming 'my "best".svtnlib' (with best.svtnlib
#   beside it) ends at once with 0; the library opens once the dialog has closed, that very file,
#   and Ctrl+S writes it and nothing else.
# - With the running application stopped (SIGSTOP, as a debugger holds it), a later start gives up
#   within its bound and says so in an alert, then ends with 1; what it named does not open when
#   the application goes on.
# Argument: the application.
set -euo pipefail
app="$1"
simulator=""
source "$(dirname "$0")/instrument_session.sh"
source "$(dirname "$0")/library_files.sh"

write_quiet_preferences "$session/home"
files="$session/files"
mkdir -p "$files"
write_library "$files/my \"best\".svtnlib" "Quoted" "Someone"
write_library "$files/best.svtnlib" "Decoy" "Someone"
write_library "$files/Stopped.svtnlib" "Stopped" "Someone"

hold_window_manager_atoms
start_app_with_virtual_ports
untitled="sorvatone Patch Archive - Untitled"
wait_until 60 "main window titled \"$untitled\"" has_window "$untitled"
wait_for_lasting_window "$untitled"

key_to "$main" ctrl+comma
wait_for_ui 20 "preferences dialog after Ctrl+," has_window "Preferences"
start_in "$files" 'my "best".svtnlib'
[ "$status" -eq 0 ] || fail "the later start during the preferences dialog ended with $status"
# The running application has the list by now; it waits for the dialog.
sleep 2
has_window "Preferences" || fail "the preferences dialog closed by itself"
has_window "$untitled" || fail "a library opened behind the preferences dialog"
key_to "$(window_titled "Preferences")" Escape
wait_for_ui 20 "end of the preferences dialog" has_no_window "Preferences"
opened="sorvatone Patch Archive - my \"best\".svtnlib"
wait_for_ui 30 "the handed-over library opened after the dialog" has_window "$opened"
echo "the library handed over during the preferences dialog opened once it had closed"

decoy="$(md5sum < "$files/best.svtnlib")"
quoted="$(md5sum < "$files/my \"best\".svtnlib")"
written() {
    [ "$(md5sum < "$files/my \"best\".svtnlib")" != "$quoted" ]
}
key_to "$(window_titled "$opened")" ctrl+s
wait_for_ui 30 "the library written back to its own file" written
[ "$(md5sum < "$files/best.svtnlib")" = "$decoy" ] || fail "Ctrl+S changed best.svtnlib"
[ "$(ls "$files" | wc -l)" -eq 3 ] || fail "the folder holds other files now: $(ls "$files")"
echo "Ctrl+S wrote the named file and nothing else"

# Stopped, the application takes no connection; the later start's alert comes from itself.
kill -STOP "$app_pid"
stopped_start_begun=$SECONDS
(cd "$files" && env -u XDG_CONFIG_HOME HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" \
    SVTN_MIDI_BACKEND=virtual "$app" Stopped.svtnlib) >> "$session/later.out" 2>&1 &
later_pid=$!
later_alert() {
    timeout 10 xdotool search --pid "$later_pid" --name '^Error$' 2> /dev/null | head -n 1
}
has_later_alert() {
    [ -n "$(later_alert)" ]
}
wait_until 40 "the later start's alert" has_later_alert
echo "the later start said it could not hand over after $((SECONDS - stopped_start_begun)) s"
# As a user closes it: the focus on the alert first, then the key. A key sent to the window before
# it had the focus was lost on a busy machine.
key_to "$(later_alert)" Escape
later_status=0
for _ in $(seq 200); do
    kill -0 "$later_pid" 2> /dev/null || break
    sleep 0.1
done
kill -0 "$later_pid" 2> /dev/null && { kill -9 "$later_pid"; fail "the later start did not end after its alert"; }
wait "$later_pid" || later_status=$?
[ "$later_status" -eq 1 ] || fail "the later start that could not hand over ended with $later_status"
grep -q "already running but did not answer" "$session/later.out" || fail "nothing said on standard error"

kill -CONT "$app_pid"
sleep 2
has_window "$opened" || fail "what the given-up start named opened after all"
echo "a stopped application held the later start no longer than its bound"

key_to "$(window_titled "$opened")" ctrl+q
expect_clean_exit_after 30 "Ctrl+Q"
