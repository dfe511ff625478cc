#!/usr/bin/env bash
# Where the desktop has its own file chooser (zenity), it is as modal as the application's own
# dialogs, under a real window manager (openbox). First with a stand-in named zenity
# (stand_in_chooser/zenity), then with the real zenity where one is installed. For Save (Ctrl+S)
# and Open (Ctrl+O): the chooser is transient for the main window; a double-click on a program's
# name and a new name typed to the main window while it is open change nothing and bring the
# chooser to the front; its answer is saved to or opened. With the stand-in also: its arguments,
# a cancel, the alert about a chosen file above the window, Import Tuning's chooser over its
# dialog, which takes no click meanwhile, and the chooser ending with the application when the
# application is killed.
# Argument: the application.
set -euo pipefail
app="$1"
simulator=""
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/instrument_session.sh"

# The real zenity, looked for before the stand-in goes first on the application's PATH.
real_zenity="$(command -v zenity || true)"
unset KDE_FULL_SESSION
# Keeps the real chooser from waiting for an accessibility bus that this X server lacks.
export NO_AT_BRIDGE=1
export STAND_IN_CHOOSER_ARGUMENTS="$session/chooser.arguments"
export STAND_IN_CHOOSER_ANSWER="$session/chooser.answer"
work="$session/work"
mkdir -p "$work"
start_window_manager
write_quiet_preferences "$session/home"
untitled="sorvatone Patch Archive - Untitled"
which_chooser=""

row_y() { echo $((148 + 25 * $1 + 12)); }

decimal_id() {
    printf '%d' "$1"
}

# transient_for WINDOW: the id (decimal) of the window WINDOW is transient for; empty for none.
transient_for() {
    local hex
    hex="$(timeout 10 xprop -id "$1" WM_TRANSIENT_FOR 2> /dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')"
    [ -n "$hex" ] && decimal_id "$hex"
    return 0
}

# wait_for_chooser TITLE: sets chooser to the id of the chooser's window of that title.
chooser=""
find_chooser() {
    chooser="$(timeout 10 xdotool search --onlyvisible --name "^$1\$" 2> /dev/null | head -n 1 || true)"
    [ -n "$chooser" ]
}
wait_for_chooser() {
    wait_for_ui 60 "the chooser \"$1\"" find_chooser "$1"
}

# open_chooser KEY TITLE: KEY pressed on the main window opens the chooser TITLE. A command is
# refused until the dialog before it has wholly ended, a moment after its window went; the key is
# pressed again then, as a user would, unless a chooser has started (its window can take seconds
# to come on a busy machine).
open_chooser() {
    local end=$((SECONDS + 60)) pressed_at=-10
    until find_chooser "$2"; do
        [ "$SECONDS" -lt "$end" ] || fail "no chooser \"$2\" within 60s of $1"
        if [ $((SECONDS - pressed_at)) -ge 3 ] && ! pgrep -P "$app_pid" -f -- --file-selection > /dev/null; then
            key_to "$main" "$1"
            pressed_at=$SECONDS
        fi
        sleep 0.2
    done
}
no_chooser_left() {
    ! find_chooser "$1"
}

active_is() {
    [ "$(timeout 10 xdotool getactivewindow 2> /dev/null || true)" = "$1" ]
}

# try_rename: what a user does to the main window while the chooser is open: a double-click on
# the third program's name, which opens its rename box, then a new name and Return typed to the
# main window, where the chooser does not cover it. The click brings the chooser to the front; no
# edit comes of any of it.
try_rename() {
    # Out of the way first: the real chooser covers most of the window.
    timeout 10 xdotool windowmove "$chooser" 640 600 || fail "could not move the chooser"
    sleep 0.5
    timeout 10 xdotool mousemove --window "$main" 100 "$(row_y 2)" || fail "could not move the pointer"
    sleep 0.3
    timeout 10 xdotool click --repeat 2 --delay 80 1 || fail "could not click"
    sleep 0.5
    # In small letters: a capital sent to a window, as xdotool sends it, leaves Shift held in the
    # framework's idea of the keyboard.
    timeout 10 xdotool type --window "$main" --delay 30 "slipped" || fail "could not type"
    timeout 10 xdotool key --window "$main" Return || fail "could not press Return"
    # A rename would show in the title at once; it is given a second to do so.
    sleep 1
    has_window "$title" || fail "the main window took the edit behind the chooser: its title is not \"$title\""
    wait_for_ui 20 "the chooser brought to the front by the click" active_is "$chooser"
    echo "$which_chooser: the click on the main window brought the chooser up; the rename did not happen"
}

# expect_attached WHAT PARENT: the chooser is transient for the window PARENT.
expect_attached() {
    local parent
    parent="$(transient_for "$chooser")"
    [ "$parent" = "$2" ] || fail "$1 is transient for \"$parent\", not for $2"
    echo "$which_chooser: $1 is transient for its window"
}

# answer PATH [save]: the chooser's answer; an empty PATH cancels.
answer() {
    if [ "$which_chooser" = "stand-in" ]; then
        printf '%s\n' "$1" > "$STAND_IN_CHOOSER_ANSWER.new"
        mv "$STAND_IN_CHOOSER_ANSWER.new" "$STAND_IN_CHOOSER_ANSWER"
        return
    fi
    timeout 10 xdotool windowactivate "$chooser" 2> /dev/null || true
    wait_until 30 "the focus on the chooser" active_is "$chooser"
    if [ -z "$1" ]; then
        timeout 10 xdotool key Escape
    else
        if [ "${2:-}" = save ]; then
            # The name box has the focus and takes a whole path.
            timeout 10 xdotool key ctrl+a
        else
            # Ctrl+L opens the box for a path.
            timeout 10 xdotool key ctrl+l
            sleep 0.5
        fi
        timeout 10 xdotool type --delay 30 "$1"
        # Return is taken for the completion the box offers while it looks the name up.
        sleep 1
        timeout 10 xdotool key Return
    fi
}

expect_arguments() {
    local expected
    expected="$(printf '%s\n' "$@")"
    [ "$(cat "$STAND_IN_CHOOSER_ARGUMENTS")" = "$expected" ] \
        || fail "the chooser was started with: $(tr '\n' ' ' < "$STAND_IN_CHOOSER_ARGUMENTS")"
}

start_session() {
    which_chooser="$1"
    app_path="$2"
    start_app_with_virtual_ports
    title="$untitled"
    wait_for_active_main_window "$title"
}

# save_and_open: Ctrl+S into NAME-saved.svtnlib, then Ctrl+O of a copy, NAME-opened.svtnlib.
save_and_open() {
    local saved="$work/$which_chooser-saved.svtnlib" opened="$work/$which_chooser-opened.svtnlib"
    rm -f "$STAND_IN_CHOOSER_ARGUMENTS"
    open_chooser ctrl+s "Save Library"
    try_rename
    expect_attached "the save chooser" "$main"
    if [ "$which_chooser" = "stand-in" ]; then
        expect_arguments --file-selection --save --confirm-overwrite "--title=Save Library" \
            "--file-filter=*.svtnlib" "--attach=$main" --modal
    fi
    answer "$saved" save
    title="sorvatone Patch Archive - $(basename "$saved")"
    wait_for_ui 30 "the library saved as the chooser answered" test -s "$saved"
    wait_for_ui 30 "the main window titled \"$title\"" has_window "$title"
    echo "$which_chooser: the save chooser's answer was written"

    cp "$saved" "$opened"
    open_chooser ctrl+o "Open Library"
    try_rename
    expect_attached "the open chooser" "$main"
    answer "$opened"
    title="sorvatone Patch Archive - $(basename "$opened")"
    wait_for_ui 30 "the main window titled \"$title\" after the open" has_window "$title"
    echo "$which_chooser: the open chooser's answer was opened"
}

# The alert about a chosen file that cannot be read opens above the main window, with the focus.
alert_above_window() {
    local alert
    printf 'not a library' > "$work/damaged.svtnlib"
    open_chooser ctrl+o "Open Library"
    answer "$work/damaged.svtnlib"
    wait_for_ui 30 "the read error's alert" has_window "Error"
    alert="$(window_titled "Error")"
    [ "$(transient_for "$alert")" = "$main" ] || fail "the alert is not transient for the main window"
    wait_for_ui 20 "the focus on the alert" active_is "$alert"
    key_to "$alert" Return
    wait_until 30 "the alert closed by Return" has_no_window "Error"
    has_window "$title" || fail "the title changed after a file that could not be read"
    echo "$which_chooser: the alert about the chosen file opened above the main window"
}

# With the stand-in.
start_session stand-in "$here/stand_in_chooser:$PATH"
save_and_open
alert_above_window

# A cancel changes nothing and shows nothing.
open_chooser ctrl+o "Open Library"
answer ""
wait_until 30 "the end of the cancelled chooser" no_chooser_left "Open Library"
sleep 1
[ "$(timeout 10 xdotool search --onlyvisible --pid "$app_pid" 2> /dev/null | wc -l)" -eq 1 ] \
    || fail "a window other than the main window shows after the cancel"
has_window "$title" || fail "the title changed after a cancel"
echo "stand-in: a cancel changed nothing"

# File, Import Tuning..., then Import beside Scala File: the chooser is transient for the dialog,
# which takes no click while it is open (its OK button would close it).
click "$main" 20 10
timeout 10 xdotool key Up Up Up Up Return
wait_for_ui 30 "the Import Tuning dialog" has_window "Import Tuning"
importer="$(window_titled "Import Tuning")"
rm -f "$STAND_IN_CHOOSER_ARGUMENTS"
click "$importer" 140 102
wait_for_ui 30 "the Scala chooser's arguments" test -s "$STAND_IN_CHOOSER_ARGUMENTS"
scala_title="$(sed -n 's/^--title=//p' "$STAND_IN_CHOOSER_ARGUMENTS")"
wait_for_chooser "$scala_title"
expect_attached "the Scala chooser" "$importer"
click "$importer" 415 149
wait_for_ui 20 "the Scala chooser brought to the front by the click" active_is "$chooser"
click "$importer" 140 61
sleep 1
has_window "Import Tuning" || fail "the Import Tuning dialog took a click on its OK button behind the chooser"
[ "$(timeout 10 xdotool search --onlyvisible --name "^Import " 2> /dev/null | wc -l)" -eq 2 ] \
    || fail "a click on the dialog behind the chooser opened another chooser"
has_window "$title" || fail "the title changed behind the Scala chooser"
answer "$here/../fixtures/scala/equal12_crlf.scl"
wait_for_ui 30 "the imported tuning in the library" has_window "$title (edited)"
timeout 10 xdotool key --window "$importer" Escape
wait_until 30 "the Import Tuning dialog closed by Escape" has_no_window "Import Tuning"
echo "stand-in: Import Tuning's chooser kept its dialog from input and its answer was imported"

# The chooser ends with the application, however the application ends.
open_chooser ctrl+shift+s "Save Library"
chooser_pid="$(timeout 10 xdotool getwindowpid "$chooser")"
kill -9 "$app_pid"
wait "$app_pid" 2> /dev/null || true
app_pid=""
chooser_gone() {
    ! kill -0 "$chooser_pid" 2> /dev/null
}
wait_until 10 "the end of the chooser after the application was killed" chooser_gone
echo "stand-in: the chooser ended with the killed application"

# With the real zenity, where one is installed.
if [ -z "$real_zenity" ]; then
    echo "the run against the real zenity was skipped: no zenity on PATH"
    exit 0
fi
echo "the real zenity: $real_zenity ($(timeout 30 "$real_zenity" --version 2> /dev/null || true))"
rm -rf "$session/home"
mkdir -p "$session/home"
write_quiet_preferences "$session/home"
start_session "zenity" "$PATH"
save_and_open
alert_above_window
key_to "$main" ctrl+q
expect_clean_exit_after 30 "Ctrl+Q"
