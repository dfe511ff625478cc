#!/usr/bin/env bash
# Dialogs from the keyboard and the window manager's close request. The start-up receive runs
# against a slow instrument: Escape cancels it and Return closes the finished dialog; a second
# receive is cancelled and closed with the close request alone. Tab moves a visible ring from
# button to button. "Unsaved Changes" answers n, y, Return and Space; the save chooser that Yes
# opens takes the typed file name at once.
# Arguments: the application, the simulator program.
set -euo pipefail
app="$1"
simulator="$2"
source "$(dirname "$0")/instrument_session.sh"
source "$(dirname "$0")/library_files.sh"

# ring_box WINDOW: where the window shows the focus ring's colour, as "left top right bottom",
# or "none".
ring_box() {
    timeout 30 import -window "$1" -depth 8 "$session/shot.ppm" 2> /dev/null || { echo none; return; }
    python3 - "$session/shot.ppm" <<'PYTHON'
import sys
data = open(sys.argv[1], "rb").read()
fields, position = [], 0
while len(fields) < 4:
    while data[position:position + 1].isspace():
        position += 1
    end = position
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[position:end])
    position = end
width, height = int(fields[1]), int(fields[2])
pixels = data[position + 1:]
xs, ys = [], []
for y in range(height):
    row = pixels[3 * width * y:3 * width * (y + 1)]
    for x in range(width):
        r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
        if abs(r - 0x35) < 40 and abs(g - 0x84) < 40 and abs(b - 0xe4) < 40:
            xs.append(x)
            ys.append(y)
print("%d %d %d %d" % (min(xs), min(ys), max(xs), max(ys)) if len(xs) > 20 else "none")
PYTHON
}

programs_asked() {
    count_requests "program"
}

# The conditions that the waits below ask again and again: each looks anew at every call.
programs_asked_at_least() {
    [ "$(programs_asked)" -ge "$1" ]
}

ring_is() {
    [ "$(ring_box "$dialog")" = "$1" ]
}

ring_is_not() {
    ! ring_is "$1"
}

inode_is_not() {
    [ "$(stat -c %i "$1" 2> /dev/null)" != "$2" ]
}

hold_window_manager_atoms
# The chooser driven here is the framework's own, whatever the machine has installed.
use_framework_chooser
start_simulator --reply-delay 40
mkdir -p "$session/work"
cd "$session/work"
start_app

# The start-up receive, cancelled with Escape while it runs.
receive="Receive Library"
wait_until 90 "the start-up receive dialog" has_window "$receive"
wait_until 60 "the receive to be under way" programs_asked_at_least 3
# Looked up only now: the framework can make a window anew while it sets it up, and the id found
# first may be gone.
dialog="$(window_titled "$receive")"
key_to "$dialog" Escape
asked_then=""
settled() {
    local now
    now="$(programs_asked)"
    [ "$now" = "$asked_then" ] && return 0
    asked_then="$now"
    sleep 0.5
    return 1
}
wait_for_ui 60 "the receive to stop after Escape" settled
[ "$asked_then" -lt 200 ] || fail "Escape did not cancel the receive: $asked_then programs asked"
echo "Escape cancelled the receive after $asked_then programs"
has_window "$receive" || fail "the cancelled dialog closed before its OK"

# Finished: the OK button has the focus and the ring shows it; Tab moves it elsewhere? There is
# one button, so the ring stays; Return closes the dialog.
wait_for_ui 30 "the focus ring on the finished dialog" ring_is_not none
key_to "$dialog" Return
wait_for_ui 30 "Return to close the finished dialog" has_no_window "$receive"
title="sorvatone Patch Archive - Untitled"
has_window "$title" || fail "a cancelled receive changed the library"

# A second receive, ended by the window manager's close request alone: the first cancels it,
# the second closes the finished dialog.
before="$(programs_asked)"
key_to "$(window_titled "$title")" ctrl+l
wait_for_ui 60 "the second receive dialog" has_window "$receive"
wait_until 60 "the second receive to be under way" programs_asked_at_least $((before + 3))
dialog="$(window_titled "$receive")"
request_close "$dialog"
asked_then=""
wait_for_ui 60 "the receive to stop after the close request" settled
[ $((asked_then - before)) -lt 200 ] || fail "the close request did not cancel the receive"
has_window "$receive" || fail "the close request closed a dialog whose exchange still ran"
# The receive looks settled while its last request may still be ending, and a close request then
# only cancels what is already cancelled: the request is repeated, as a user would repeat it,
# until the finished dialog closes.
closed_by_a_close_request() {
    has_no_window "$receive" && return 0
    timeout 30 "$python_interpreter" -c "$x_client_code" close "$dialog" 2> /dev/null || true
    for _ in $(seq 20); do
        has_no_window "$receive" && return 0
        sleep 0.1
    done
    return 1
}
wait_for_ui 30 "the close request to close the finished dialog" closed_by_a_close_request
has_window "$title" || fail "a cancelled receive changed the library"

# "Unsaved Changes": n drops the edit.
question="Unsaved Changes"
edited="$title (edited)"
edit_and_ask() {
    key_to "$(window_titled "$title")" ctrl+x
    wait_for_ui 30 "the cut to mark the library edited" has_window "$edited"
    key_to "$(window_titled "$edited")" ctrl+n
    wait_for_ui 30 "the unsaved-changes question" has_window "$question"
    dialog="$(window_titled "$question")"
}
edit_and_ask
before_tab="$(ring_box "$dialog")"
[ "$before_tab" != none ] || fail "the question shows no focus"
key_to "$dialog" Tab
wait_for_ui 30 "Tab to move the focus ring" ring_is_not "$before_tab"
echo "focus ring: $before_tab, after Tab: $(ring_box "$dialog")"
key_to "$dialog" shift+Tab
wait_for_ui 30 "shift+Tab to bring the ring back" ring_is "$before_tab"
key_to "$dialog" n
wait_for_ui 30 "n to answer the question" has_no_window "$question"
wait_for_ui 30 "No to drop the edit" has_window "$title"

# Return is Yes: the library has no file yet, so the save chooser comes, with the typed name
# going into its file-name box; Return there saves, and the new library follows.
edit_and_ask
key_to "$dialog" Return
wait_for_ui 30 "Return to answer the question" has_no_window "$question"
chooser=""
find_chooser() {
    local id
    for id in $(timeout 30 xdotool search --pid "$app_pid" --name . 2>/dev/null || true); do
        case "$(timeout 30 xdotool getwindowname "$id" 2>/dev/null || true)" in
            "$title"* | "$question" | "") ;;
            *) timeout 5 xdotool getwindowgeometry "$id" > /dev/null 2>&1 && chooser="$id" && return 0 ;;
        esac
    done
    return 1
}
wait_for_ui 30 "the save chooser" find_chooser
echo "save chooser: $(timeout 5 xdotool getwindowname "$chooser")"
timeout 10 xdotool type --window "$chooser" --delay 30 "Typed" || fail "could not type"
key_to "$chooser" Return
wait_for_ui 30 "the library saved under the typed name" test -s "$session/work/Typed.svtnlib"
wait_for_ui 30 "the new library after the save" has_window "$title"

# y and Space (on the focused Yes) save to the file the library now has (each save puts a new
# file in place), and a new library follows.
for answer in y space; do
    key_to "$(window_titled "$title")" ctrl+o
    chooser=""
    wait_for_ui 30 "the open chooser" find_chooser
    timeout 10 xdotool type --window "$chooser" --delay 30 "Typed.svtnlib" || fail "could not type"
    key_to "$chooser" Return
    opened="sorvatone Patch Archive - Typed.svtnlib"
    wait_for_ui 30 "the library to open" has_window "$opened"
    title="$opened"
    edited="$opened (edited)"
    edit_and_ask
    before="$(stat -c %i "$session/work/Typed.svtnlib")"
    key_to "$dialog" "$answer"
    wait_for_ui 30 "$answer to answer the question" has_no_window "$question"
    wait_for_ui 30 "$answer to save the library" inode_is_not "$session/work/Typed.svtnlib" "$before"
    title="sorvatone Patch Archive - Untitled"
    wait_for_ui 30 "the new library after $answer" has_window "$title"
done

key_to "$(window_titled "$title")" ctrl+q
expect_clean_exit_after 30 "Ctrl+Q"
echo "dialogs answer Escape, Return, Space, Tab, y, n and the close request"
