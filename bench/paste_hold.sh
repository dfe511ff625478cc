#!/usr/bin/env bash
# How long Ctrl+V holds the window when another program owns the desktop's clipboard and never
# answers (bench/paste_hold.py), for one press and for five quick presses, beside the same round
# trip without a press. First with the owner on CLIPBOARD alone (the application's own copy is on
# PRIMARY), then with such owners on CLIPBOARD and PRIMARY. On an X server of its own:
#   tests/scripts/own_x_server.sh bench/paste_hold.sh APP [RUNS]
set -euo pipefail
app="$1"
runs="${2:-7}"
simulator=""
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../tests/scripts/instrument_session.sh"
source "$here/../tests/scripts/library_files.sh"
owners=()
trap 'for pid in "${owners[@]}"; do kill "$pid" 2> /dev/null || true; done; cleanup' EXIT

write_quiet_preferences "$session/home"
write_library "$session/Hold.svtnlib" "Travelling" "Copied Across"
hold_window_manager_atoms
start_app_with_virtual_ports "$session/Hold.svtnlib"
wait_for_lasting_window "sorvatone Patch Archive - Hold.svtnlib"
press "$main" ctrl+c
copied() {
    [ "$(timeout 5 xclip -o -selection clipboard 2> /dev/null | head -n 1)" = "x52718_ProgramData" ]
}
wait_until 30 "the copy on the clipboard" copied

# silent_owner SELECTION: a program that takes the selection and never answers.
silent_owner() {
    local log="$session/owner-$1"
    "$python_interpreter" "$here/../tests/scripts/stand_in_clipboard_owner.py" silent 600 "$1" > "$log" 2>&1 &
    owners+=($!)
    wait_until 60 "a silent owner of $1" grep -qs '^owned' "$log"
}
measure() {
    local presses
    for presses in 0 1 5; do
        "$python_interpreter" "$here/paste_hold.py" "$main" "$presses" "$runs"
    done
}

echo "--- a silent owner of CLIPBOARD (the copy on PRIMARY)"
silent_owner CLIPBOARD
measure
echo "--- silent owners of CLIPBOARD and PRIMARY"
silent_owner PRIMARY
measure
