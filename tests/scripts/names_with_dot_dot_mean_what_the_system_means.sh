#!/usr/bin/env bash
# Names that hold ".." reach the application from a shell and from a drop; each opens the file the
# system means, with ".." taken after the links before it, and Ctrl+S writes that file and no
# other, though look-alike files lie where ".." taken as text would lead:
#   first start, from W     link/../one.svtnlib (link -> real/inner)  W/real/one.svtnlib
#   a later start, from W   real/inner//../two.svtnlib                W/real/two.svtnlib
#   a later start, from A   /../../W/real/three.svtnlib               W/real/three.svtnlib, not
#                           (more ".." than folders)                  ../W/real/three.svtnlib looked
#                                                                     up from the running instance's
#                                                                     folder (W)
#   a drop                  file://W/link/../four.svtnlib             W/real/four.svtnlib
# Argument: the application.
set -euo pipefail
# Started from the folders of the names: what is named relative is made absolute first.
app="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
scripts="$(cd "$(dirname "$0")" && pwd)"
simulator=""
source "$scripts/instrument_session.sh"
source "$scripts/library_files.sh"

write_quiet_preferences "$session/home"
work="$session/W"
other_folder="$session/A"
mkdir -p "$work/real/inner" "$other_folder"
ln -s real/inner "$work/link"
for name in one two three four; do
    write_library "$work/real/$name.svtnlib" "Real $name" "Someone"
done
# Where ".." taken as text leads; for three, what is left of the name, "../W/real/three.svtnlib",
# taken from the running instance's folder.
write_library "$work/one.svtnlib" "Decoy one" "Someone"
write_library "$work/real/inner/two.svtnlib" "Decoy two" "Someone"
mkdir -p "$session/${work#/}/real"
write_library "$session/${work#/}/real/three.svtnlib" "Decoy three" "Someone"
write_library "$work/four.svtnlib" "Decoy four" "Someone"

# Every file of the session's folders with its checksum.
checksums() {
    find "$session" -path "$session/home" -prune -o -path "$session/runtime" -prune -o -name '*.svtnlib' -type f -print0 | sort -z | xargs -0 md5sum
}

# edit_and_save NAME: the window of NAME.svtnlib, edited and saved with Ctrl+S, changes
# W/real/NAME.svtnlib and no other file.
edit_and_save() {
    local title="sorvatone Patch Archive - $1.svtnlib" before after changed
    wait_for_ui 30 "the library $1.svtnlib opened" has_window "$title"
    before="$(checksums)"
    key_to "$(window_titled "$title")" ctrl+x
    wait_for_ui 30 "the cut to mark $1.svtnlib edited" has_window "$title (edited)"
    key_to "$(window_titled "$title (edited)")" ctrl+s
    wait_for_ui 30 "the save of $1.svtnlib to clear the edited mark" has_window "$title"
    after="$(checksums)"
    changed="$(diff <(echo "$before") <(echo "$after") | sed -n 's/^> [0-9a-f]*  //p' || true)"
    [ "$changed" = "$work/real/$1.svtnlib" ] || fail "Ctrl+S on $1.svtnlib changed: ${changed:-nothing}"
    [ "$(program_in_library "$work/real/$1.svtnlib" 0)" != "Real $1|Someone" ] || fail "the save did not reach the file"
    echo "$1.svtnlib: opened and saved back to $work/real/$1.svtnlib alone"
}

# hand_over FOLDER ARGUMENT...: a later start from FOLDER, which hands over and ends with 0.
hand_over() {
    start_in "$@"
    [ "$status" -eq 0 ] || fail "the later start with $* ended with $status: $(cat "$session/start.out")"
}

hold_window_manager_atoms
cd "$work"
start_app_with_virtual_ports link/../one.svtnlib
cd "$session"
edit_and_save one

hand_over "$work" real/inner//../two.svtnlib
edit_and_save two

hand_over "$other_folder" "/../..$work/real/three.svtnlib"
edit_and_save three

main="$(window_titled "sorvatone Patch Archive - three.svtnlib")"
eval "$(timeout 10 xdotool getwindowgeometry --shell "$main")"
timeout 60 python3 "$scripts/stand_in_drag_source.py" "$main" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) \
    "file://$work/link/../four.svtnlib" > "$session/drag.out" 2>&1 || fail "the drag source did not finish: $(cat "$session/drag.out")"
edit_and_save four

key_to "$(window_titled "sorvatone Patch Archive - four.svtnlib")" ctrl+q
expect_clean_exit_after 30 "Ctrl+Q"
echo "each name with .. opened and saved the file the system means"
