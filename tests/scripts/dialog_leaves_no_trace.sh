#!/usr/bin/env bash
# Starts the application against the simulated instrument: the start-up receive shows its
# progress dialog, which closes by itself. With no input at all afterwards (no pointer move, no
# key), the main window repaints where the dialog was: a screenshot shows no trace of it. The
# main window carries the one-word window class by which desktops group it.
# Arguments: the application, the simulator program.
set -euo pipefail
app="$1"
simulator="$2"
source "$(dirname "$0")/instrument_session.sh"

hold_window_manager_atoms
# Slow replies keep the dialog up long enough for its picture to be taken.
start_simulator --reply-delay 150
# The pointer rests away from where any window comes.
timeout 5 xdotool mousemove 1 1
start_app

dialog_title="Receive Library"
wait_until 90 "progress dialog \"$dialog_title\"" has_window "$dialog_title"
# The dialog's window may be made anew as it settles; take the place of the one that stays.
geometry=""
dialog_geometry() {
    local dialog now
    dialog="$(window_titled "$dialog_title")" || return 1
    now="$(timeout 5 xdotool getwindowgeometry --shell "$dialog" 2> /dev/null)" || return 1
    [ -n "$now" ] && [ "$now" = "$geometry" ] && return 0
    geometry="$now"
    sleep 0.3
    return 1
}
wait_until 30 "settled progress dialog" dialog_geometry
eval "$geometry"
region="${WIDTH}x${HEIGHT}+${X}+${Y}"
timeout 30 import -window root -crop "$region" +repage "$session/during.png" || fail "no screenshot of the dialog"
has_window "$dialog_title" || fail "the dialog closed before its picture was taken; slow the replies further"

# No wait_for_ui here: it moves the pointer, the very input this test must do without.
wait_until 90 "end of the progress dialog" has_no_window "$dialog_title"
edited_title="sorvatone Patch Archive - Untitled (edited)"
wait_until 30 "main window titled \"$edited_title\"" has_window "$edited_title"
main="$(window_titled "$edited_title")"

# Pixels of the area that differ from the dialog's picture, in per cent.
differs_from_dialog() {
    local pixels
    pixels="$(compare -metric AE -fuzz 5% "$session/during.png" "$1" null: 2>&1 || true)"
    echo $((100 * ${pixels%%.*} / (WIDTH * HEIGHT)))
}
no_trace() {
    timeout 30 import -window root -crop "$region" +repage "$session/after.png" || return 1
    [ "$(differs_from_dialog "$session/after.png")" -ge 50 ]
}
# Before the fix the picture stayed for as long as nobody touched the machine.
end=$((SECONDS + 10))
until no_trace; do
    [ "$SECONDS" -lt "$end" ] || fail "the dialog's picture is still on the screen 10s after it closed" \
        "($(differs_from_dialog "$session/after.png")% of its area changed)"
    sleep 0.5
done
echo "the area of the dialog changed by $(differs_from_dialog "$session/after.png")% without input"

# The same area once the pointer moved over the window, as a user's hand would: unchanged, so
# the screenshot above showed the window's own picture, not an area the server merely cleared.
# The pointer stays clear of that area, where a hover effect could change it.
timeout 5 xdotool mousemove --window "$main" 5 5
sleep 1
timeout 30 import -window root -crop "$region" +repage "$session/moved.png" || fail "no screenshot after the move"
changed="$(compare -metric AE -fuzz 5% "$session/after.png" "$session/moved.png" null: 2>&1 || true)"
[ $((100 * ${changed%%.*} / (WIDTH * HEIGHT))) -le 2 ] || fail "a pointer move still changed the area (${changed} pixels)"

window_class="$(timeout 5 xprop -id "$main" WM_CLASS)"
[ "$window_class" = 'WM_CLASS(STRING) = "sorvatone-patch-archive", "sorvatone-patch-archive"' ] \
    || fail "window class: $window_class"

kill -9 "$app_pid"
wait "$app_pid" 2> /dev/null || true
app_pid=""
echo "the main window shows no trace of the closed dialog"
