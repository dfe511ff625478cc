#!/usr/bin/env bash
# The application under a real window manager (openbox, on this script's own X server). Every
# window carries the window class of the launcher entry, so that a taskbar groups them; the
# preset window belongs to the main window; a dialog is typed as one and belongs to the window it
# blocks, so that raising that window does not hide the dialog; the window manager's own close
# (Alt+F4) closes the dialog as Escape does.
# Argument: the application.
set -euo pipefail
app="$1"
simulator=""
source "$(dirname "$0")/instrument_session.sh"
start_window_manager

write_quiet_preferences "$session/home"
start_app_with_virtual_ports
title="sorvatone Patch Archive - Untitled"
wait_until 60 "main window titled \"$title\"" has_window "$title"
main="$(window_titled "$title")"

property() {
    timeout 5 xprop -id "$1" "$2" 2> /dev/null || true
}
expect_class() {
    local class
    class="$(property "$1" WM_CLASS)"
    [ "$class" = 'WM_CLASS(STRING) = "sorvatone-patch-archive", "sorvatone-patch-archive"' ] \
        || fail "$2 has the window class: $class"
}
# owner_of WINDOW: the window it is transient for, in decimal; empty when none.
owner_of() {
    property "$1" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p' | xargs -r printf '%d\n'
}
# stacking_index WINDOW: its place in the window manager's stacking list (higher is above).
stacking_index() {
    timeout 5 xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | tr ' ' '\n' | grep '^0x' \
        | xargs -r printf '%d\n' | grep -nx "$1" | cut -d: -f1
}
# activate_and_press WINDOW KEY: as key_to, with the window activated through the window manager.
activate_and_press() {
    timeout 10 xdotool windowactivate "$1" 2> /dev/null || true
    wait_until 10 "the focus on window $1" focus_is "$1"
    timeout 10 xdotool key "$2" || fail "could not press $2"
}
grep_entry_class() {
    grep -qx "StartupWMClass=sorvatone-patch-archive" "$(dirname "$0")/../../packaging/sorvatone-patch-archive.desktop"
}

grep_entry_class || fail "the launcher entry names another window class"
expect_class "$main" "the main window"

# The preset window: the same class, kept with the main window.
activate_and_press "$main" ctrl+p
presets=""
find_presets() {
    local id
    for id in $(timeout 5 xdotool search --pid "$app_pid" --name . 2> /dev/null || true); do
        [ "$id" = "$main" ] && continue
        [ -n "$(timeout 5 xdotool getwindowname "$id" 2> /dev/null || true)" ] || continue
        property "$id" _NET_WM_WINDOW_TYPE | grep -q NORMAL || continue
        presets="$id"
        return 0
    done
    return 1
}
wait_for_ui 30 "the preset window" find_presets
echo "preset window: $(timeout 5 xdotool getwindowname "$presets")"
expect_class "$presets" "the preset window"
[ "$(owner_of "$presets")" = "$main" ] || fail "the preset window does not belong to the main window"

# A modal dialog: class, type and owner; raising the blocked window keeps the dialog above it.
activate_and_press "$main" ctrl+comma
dialog=""
find_dialog() {
    local id
    for id in $(timeout 5 xdotool search --pid "$app_pid" --name . 2> /dev/null || true); do
        property "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG || continue
        dialog="$id"
        return 0
    done
    return 1
}
wait_for_ui 30 "the preferences dialog" find_dialog
echo "dialog: $(timeout 5 xdotool getwindowname "$dialog")"
expect_class "$dialog" "the dialog"
[ "$(owner_of "$dialog")" = "$main" ] || fail "the dialog does not belong to the window it blocks"
timeout 10 xdotool windowraise "$main" 2> /dev/null || true
timeout 10 xdotool windowactivate "$main" 2> /dev/null || true
above() {
    local d m
    d="$(stacking_index "$dialog")"
    m="$(stacking_index "$main")"
    [ -n "$d" ] && [ -n "$m" ] && [ "$d" -gt "$m" ]
}
wait_for_ui 20 "the dialog above the main window after the main window was raised" above
echo "the dialog stays above the window it blocks"

# The window manager's close: Alt+F4 on the dialog ends it as Escape would.
activate_and_press "$dialog" alt+F4
gone() {
    ! timeout 5 xdotool getwindowname "$dialog" > /dev/null 2>&1
}
wait_for_ui 20 "the window manager's close to end the dialog" gone
app_running || fail "the application ended"

# The Alt of Alt+F4 was let go while the window manager held the keyboard, which the framework
# does not learn of; the main window's close request ends the application instead of Ctrl+Q. The
# dialog's window can be gone before its modal loop has ended, and a quit is refused while a
# dialog is open: on a loaded machine the request is repeated, as a user would repeat it.
close_until_exit "$title" 30
echo "the window manager groups the windows and keeps the dialogs with their window"
