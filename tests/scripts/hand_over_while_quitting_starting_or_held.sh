#!/usr/bin/env bash
# A later start that hands B.svtnlib over at awkward moments; each case runs in a session of its own:
#   quit     A.svtnlib is edited and Ctrl+Q asks "Unsaved Changes". The later start ends with 0 (the
#            file was taken). No to the question: the application stays, asks again for B (the
#            library is still edited), and No there shows B. Ctrl+Q then ends it.
#   signal   the same through a termination request: A.svtnlib is edited, the preferences dialog
#            is open, and the later start's B waits behind it. SIGTERM closes the dialog and asks
#            "Unsaved Changes"; No keeps the application for B, which opens as above.
#   notice   the first start names A.svtnlib and shows the notice that the preferences file was
#            damaged. The later start ends with 0; once the notice is closed B is what is shown,
#            the newer request, and A does not replace it.
#   idle     three connections to the running application that send nothing (later starts
#            stopped halfway) are open; a real later start still hands B over within its own
#            limit (it ends with 0, not with its alert) and B is shown.
# Arguments: the application, an unused second one (as the other scripts of cases); a third (one
# case above) runs that case alone; a fourth names a folder for screenshots.
set -euo pipefail
app="$1"
simulator=""
cases="quit signal notice idle"

source "$(dirname "$0")/each_case.sh"
source "$(dirname "$0")/instrument_session.sh"
source "$(dirname "$0")/library_files.sh"

files="$session/files"
mkdir -p "$files"
write_library "$files/A.svtnlib" "Alpha" "Someone"
write_library "$files/B.svtnlib" "Bravo" "Someone"
title_a="sorvatone Patch Archive - A.svtnlib"
title_b="sorvatone Patch Archive - B.svtnlib"
question="Unsaved Changes"

if [ "$case_name" = notice ]; then
    # Cut off in the middle: the application says so once, in a notice at start.
    folder="$session/home/.config/Preferences/VELK sorvatone Patch Archive"
    mkdir -p "$folder"
    printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' '<PreferencesData>' \
        '  <MidiPortAutoScan Value="0"/>' '  <AutoReceive Value="0"/>' '  <Warn' > "$folder/PreferencesData.xml"
else
    write_quiet_preferences "$session/home"
fi

# later_start: a later start naming B.svtnlib from the files' folder; its time goes to $took.
later_start() {
    local begun
    begun="$(date +%s%N)"
    start_in "$files" B.svtnlib
    took=$((($(date +%s%N) - begun) / 1000000))
    echo "$case_name: the later start ended with $status after $took ms"
}

# stays_titled TITLE SECONDS: the main window keeps the title for that long.
stays_titled() {
    local end=$((SECONDS + $2))
    while [ "$SECONDS" -lt "$end" ]; do
        has_window "$1" || fail "the window is no longer titled \"$1\""
        sleep 0.5
    done
}

hold_window_manager_atoms
start_app_with_virtual_ports "$files/A.svtnlib"

case "$case_name" in
    quit)
        wait_for_active_main_window "$title_a"
        key_to "$main" ctrl+x
        wait_for_ui 30 "the cut to mark the library edited" has_window "$title_a (edited)"
        key_to "$main" ctrl+q
        wait_for_ui 30 "the question after Ctrl+Q" has_window "$question"
        later_start
        [ "$status" -eq 0 ] || fail "the later start during the quit question ended with $status: $(cat "$session/start.out")"
        has_window "$question" || fail "the question went away by itself"
        shot question
        key_to "$(window_titled "$question")" n
        # The file was taken: the application stays to open it. Its library is still edited, so
        # opening B asks first.
        asked_again() {
            app_running || fail "the application ended although it had taken B.svtnlib"
            has_window "$question"
        }
        wait_for_ui 30 "the question for the handed-over file" asked_again
        key_to "$(window_titled "$question")" n
        wait_for_ui 30 "the handed-over library" has_window "$title_b"
        echo "quit: No to the quit question kept the application, and B was shown"
        ;;
    signal)
        wait_for_active_main_window "$title_a"
        key_to "$main" ctrl+x
        wait_for_ui 30 "the cut to mark the library edited" has_window "$title_a (edited)"
        key_to "$main" ctrl+comma
        wait_for_ui 30 "the preferences dialog after Ctrl+," has_window "Preferences"
        later_start
        [ "$status" -eq 0 ] || fail "the later start during the preferences dialog ended with $status: $(cat "$session/start.out")"
        kill -TERM "$app_pid"
        wait_for_ui 30 "the question after the signal" has_window "$question"
        has_no_window "Preferences" || fail "the preferences dialog is still open beside the question"
        key_to "$(window_titled "$question")" n
        asked_for_b() {
            app_running || fail "the application ended although it had taken B.svtnlib"
            has_window "$question"
        }
        wait_for_ui 30 "the question for the handed-over file" asked_for_b
        key_to "$(window_titled "$question")" n
        wait_for_ui 30 "the handed-over library" has_window "$title_b"
        echo "signal: No to the question the signal asked kept the application, and B was shown"
        ;;
    notice)
        notice="Preferences"
        wait_until 60 "the notice that the preferences were reset" has_window "$notice"
        later_start
        [ "$status" -eq 0 ] || fail "the later start during the notice ended with $status: $(cat "$session/start.out")"
        has_window "$notice" || fail "the notice went away by itself"
        key_to "$(window_titled "$notice")" Return
        wait_for_ui 30 "the notice to close" has_no_window "$notice"
        wait_for_ui 30 "the handed-over library after the notice" has_window "$title_b"
        stays_titled "$title_b" 3
        shot after-notice
        echo "notice: B, the newer request, is what was shown after the notice"
        ;;
    idle)
        wait_for_active_main_window "$title_a"
        socket="$(ls "$session/runtime/"*.socket)"
        python3 - "$socket" > "$session/idle.out" <<'PYTHON' &
import socket, sys, time
held = []
for _ in range(3):
    connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    connection.connect(sys.argv[1])
    held.append(connection)
print("held", flush=True)
time.sleep(120)
PYTHON
        idle_pid=$!
        wait_until 30 "three idle connections" grep -q held "$session/idle.out"
        later_start
        [ "$status" -eq 0 ] || fail "the later start behind three idle connections ended with $status: $(cat "$session/start.out")"
        wait_for_ui 30 "the handed-over library" has_window "$title_b"
        kill "$idle_pid" 2> /dev/null || true
        wait "$idle_pid" 2> /dev/null || true
        echo "idle: the later start handed B over behind three idle connections"
        ;;
esac

key_to "$(window_titled "$title_b")" ctrl+q
expect_clean_exit_after 30 "Ctrl+Q"
