#!/usr/bin/env bash
# The main window under a window manager (openbox, on this script's own X server, 2560 x 1600) at
# desktop scale 2 (GDK_SCALE=2, then Xft.dpi 192 in the X resources) and at scale 1. Moved and
# made taller, it opens again at every start with its inside where it was left, at the size it
# was left, 840 logical pixels wide (1680 at scale 2) and free to resize in height. Its dialogs
# open centred over it: an exchange's progress dialog, and the unsaved-changes question of a file
# that a second instance hands over while another program has the focus.
# Argument: the application.
set -euo pipefail
app="$1"
simulator=""
source "$(dirname "$0")/instrument_session.sh"
source "$(dirname "$0")/library_files.sh"
other_pid=""
cleanup_all() {
    [ -z "$other_pid" ] || kill "$other_pid" 2> /dev/null || true
    cleanup
}
trap cleanup_all EXIT
start_window_manager

title="sorvatone Patch Archive - Untitled"
# Where the user leaves the window's inside: even, so that it is a whole logical pixel at scale 2.
left_x=300
left_y=100

# inside WINDOW: the window's inside on the screen as "x y width height".
inside() {
    timeout 10 xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }'
}
# size_limits WINDOW: the smallest and largest size the window asks for, "width height width height".
size_limits() {
    timeout 10 xprop -id "$1" WM_NORMAL_HINTS | awk '/minimum size:/ { a = $(NF - 2) " " $NF }
        /maximum size:/ { b = $(NF - 2) " " $NF } END { print a, b }'
}
# frame_extents WINDOW: the window manager's frame around it, "left right top bottom".
frame_extents() {
    timeout 10 xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ','
}
inside_is() {
    [ "$(inside "$1")" = "$2" ]
}
inside_at() {
    local x y
    read -r x y _ <<< "$(inside "$1")"
    [ "$x $y" = "$2 $3" ]
}
# The window manager has placed the window: its inside stays where it is for half a second.
placed() {
    local before
    before="$(inside "$1")"
    sleep 0.5
    [ -n "$before" ] && [ "$(inside "$1")" = "$before" ]
}
# activate_and_press WINDOW KEY: as key_to, with the window activated through the window manager.
activate_and_press() {
    timeout 10 xdotool windowactivate "$1" 2> /dev/null || true
    wait_until 10 "the focus on window $1" focus_is "$1"
    timeout 10 xdotool key "$2" || fail "could not press $2"
}

start_main() {
    start_app_with_virtual_ports
    wait_until 60 "main window titled \"$title\"" has_window "$title"
    wait_for_lasting_window "$title"
    wait_until 30 "the main window to stay in place" placed "$main"
}

# expect_centred_over DIALOG WINDOW WHAT: the dialog's middle is the window's (within a pixel of
# rounding at scale 2).
expect_centred_over() {
    local dx dy dw dh wx wy ww wh
    read -r dx dy dw dh <<< "$(inside "$1")"
    read -r wx wy ww wh <<< "$(inside "$2")"
    local off_x=$(((dx + dw / 2) - (wx + ww / 2))) off_y=$(((dy + dh / 2) - (wy + wh / 2)))
    echo "$3 at $dx,$dy ${dw}x$dh over the window at $wx,$wy ${ww}x$wh"
    [ "${off_x#-}" -le 1 ] && [ "${off_y#-}" -le 1 ] \
        || fail "$3 is not centred over its window: its middle is off by $off_x, $off_y"
}

# place_and_size_across_restarts NAME SCALE [ARGUMENT...]: four starts on fresh preferences, with
# the environment as it is.
place_and_size_across_restarts() {
    local name="$1" scale="$2"
    rm -rf "$session/home"
    mkdir -p "$session/home"
    write_quiet_preferences "$session/home"
    local width=$((840 * scale)) lowest=$((620 * scale)) highest=$((1400 * scale)) taller=$((700 * scale))

    # First start: centred at its content's size; the user moves it (its frame: a window manager
    # moves a window's frame).
    start_main
    local frame_left frame_right frame_top frame_bottom
    read -r frame_left frame_right frame_top frame_bottom <<< "$(frame_extents "$main")"
    [ -n "$frame_top" ] || fail "$name: the window manager put no frame around the main window"
    timeout 10 xdotool windowmove "$main" $((left_x - frame_left)) $((left_y - frame_top)) || fail "could not move the window"
    wait_for_ui 30 "$name: the window's inside at $left_x,$left_y" inside_at "$main" "$left_x" "$left_y"
    close_until_exit "$title" 30

    # Second start: where it was left, the full width, as high as it may be at least; its height
    # is free within its limits, its width is not.
    start_main
    echo "$name, start 2: inside $(inside "$main"), limits $(size_limits "$main")"
    inside_is "$main" "$left_x $left_y $width $lowest" || fail "$name, start 2: the window is at $(inside "$main")"
    [ "$(size_limits "$main")" = "$width $lowest $width $highest" ] \
        || fail "$name: the window manager is told the size limits $(size_limits "$main")"
    timeout 10 xdotool windowsize "$main" "$width" "$taller" || fail "could not resize the window"
    wait_for_ui 30 "$name: the window made taller" inside_is "$main" "$left_x $left_y $width $taller"
    close_until_exit "$title" 30

    # Third and fourth start: as it was left.
    for start in 3 4; do
        start_main
        echo "$name, start $start: inside $(inside "$main")"
        inside_is "$main" "$left_x $left_y $width $taller" || fail "$name, start $start: the window is at $(inside "$main")"
        [ "$start" = 4 ] || close_until_exit "$title" 30
    done
}

# dialogs_over_the_window NAME: with the main window of the last start still open.
dialogs_over_the_window() {
    local name="$1" dialog
    # The receive's progress dialog: the in-process ports reach no instrument, which it says.
    activate_and_press "$main" ctrl+l
    wait_for_ui 30 "$name: the receive's dialog" has_window "Receive Library"
    dialog="$(window_titled "Receive Library")"
    wait_until 30 "$name: the receive's dialog to stay in place" placed "$dialog"
    expect_centred_over "$dialog" "$main" "$name: the receive's dialog"
    activate_and_press "$dialog" Return
    wait_for_ui 30 "$name: the receive's dialog to close" has_no_window "Receive Library"

    # An edit; another program has the focus when a second instance hands over a file.
    activate_and_press "$main" ctrl+x
    wait_for_ui 30 "$name: the cut to mark the library edited" has_window "$title (edited)"
    xev -geometry 200x100+2300+1450 > /dev/null 2>&1 &
    other_pid=$!
    local other=""
    find_other() {
        other="$(timeout 5 xdotool search --name '^Event Tester$' 2> /dev/null | head -n 1)"
        [ -n "$other" ]
    }
    wait_until 30 "another program's window" find_other
    timeout 10 xdotool windowactivate "$other" 2> /dev/null || true
    wait_until 10 "the focus on the other program" focus_is "$other"
    local library="$session/Handed Over.svtnlib"
    write_library "$library" "Handed" "Over"
    env -u XDG_CONFIG_HOME HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" SVTN_MIDI_BACKEND=virtual \
        "$app" "$library" > "$session/second.out" 2>&1 || fail "the second instance failed: $(cat "$session/second.out")"
    wait_for_ui 30 "$name: the unsaved-changes question" has_window "Unsaved Changes"
    dialog="$(window_titled "Unsaved Changes")"
    wait_until 30 "$name: the question to stay in place" placed "$dialog"
    expect_centred_over "$dialog" "$main" "$name: the unsaved-changes question"

    # No: the handed-over file opens in place of the edited library.
    kill "$other_pid" 2> /dev/null || true
    other_pid=""
    activate_and_press "$dialog" n
    wait_for_ui 30 "$name: the handed-over file" has_window "sorvatone Patch Archive - Handed Over.svtnlib"
    close_until_exit "sorvatone Patch Archive - Handed Over.svtnlib" 30
}

export GDK_SCALE=2
place_and_size_across_restarts "GDK_SCALE=2" 2
dialogs_over_the_window "GDK_SCALE=2"
unset GDK_SCALE

timeout 10 xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192" || fail "could not set the X resources"
place_and_size_across_restarts "Xft.dpi 192" 2
close_until_exit "$title" 30
timeout 10 xprop -root -remove RESOURCE_MANAGER || fail "could not remove the X resources"

place_and_size_across_restarts "scale 1" 1
dialogs_over_the_window "scale 1"
echo "the main window keeps its place and size at scale 2 and 1, and its dialogs open over it"
