#!/usr/bin/env bash
# Opens library files written to do harm in the application as a user runs it, each handed to the
# running application the way a file manager does (a second start with the file on its command
# line): each gives the read-error alert, and the library that was open stays as it was (its
# title, and Ctrl+Q quits at once without asking to save changes). How fast a hostile file is
# read is measured by bench/HostileFilesBench.cpp.
# Argument: the application.
set -euo pipefail
app="$1"
simulator=""
source "$(dirname "$0")/instrument_session.sh"

write_quiet_preferences "$session/home"

# The open library, and one hostile file of each kind, written by Python's own zip module.
library="$session/Small Library.svtnlib"
hostile="$session/hostile"
mkdir -p "$hostile"
python3 - "$library" "$hostile" <<'PYTHON'
import os, struct, sys, zipfile
library, hostile = sys.argv[1], sys.argv[2]

def manifest(contents, before=""):
    return ('<VelkTNLibrarian_Data>' + before + '<Product>sorvatone</Product><Contents>'
            '<FavoriteData><File>F.fav</File></FavoriteData>' + contents + '</Contents></VelkTNLibrarian_Data>')

def program(information):
    return ('<ProgramData><Information>%s</Information><ProgramBinary>P.bin</ProgramBinary></ProgramData>'
            % information)

favorites = ('<sorvatone_Favorite><Bank>' + ''.join('<Data>%d</Data>' % (n + 10) for n in range(8))
             + '</Bank></sorvatone_Favorite>')
information = '<sorvatone_ProgramInformation><Comment>%s</Comment></sorvatone_ProgramInformation>'
binary = bytes(range(200)) + bytes(248)

def write(path, entries):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in entries:
            archive.writestr(name, data)

write(library, [("FileInformation.xml", manifest(program("P.info"))), ("F.fav", favorites),
                ("P.bin", binary), ("P.info", information % "kept")])

big = (information % ("c" * (5 * 1024 * 1024))).encode()
cases = {
    # Each of these once hung, crashed or ran for minutes.
    "instruction-before-text": [("FileInformation.xml", manifest(program("P.info"), "<?p?>x")),
                                ("P.info", "<sorvatone_ProgramInformation><Comment><?p?>x</Comment>")],
    "stray-quote": [("FileInformation.xml", '<VelkTNLibrarian_Data><a"' + "<b>" * 300000)],
    "cut-character": [("FileInformation.xml", manifest(program("P.info"))),
                      ("P.info", (information % "kept").encode() + b"\xe2\x82")],
    "overlong-character": [("FileInformation.xml", manifest(program("P.info"))),
                           ("P.info", (information % "").encode().replace(b"<Comment>", b"<Comment>\xc0\xbc"))],
    "too-much-xml": [("FileInformation.xml", manifest(program("A") + program("B") + program("C"))),
                     ("A", big), ("B", big), ("C", big)],
    "entity-declarations": [("FileInformation.xml", '<!DOCTYPE r [<!ENTITY a "aaaaaaaa"><!ENTITY b "&a;&a;&a;&a;">]>'
                             + manifest(program("P.info")))],
}
# 800 information entries of 1,000 names each that no other entry holds (each entry alone is
# within the cap on a document's names).
cases["names-differ-by-entry"] = [("FileInformation.xml", manifest("".join(program("I%d" % d) for d in range(800))))] + [
    ("I%d" % d, "<sorvatone_ProgramInformation>" + "".join("<n%d/>" % n for n in range(d * 1000, d * 1000 + 1000))
     + "</sorvatone_ProgramInformation>") for d in range(800)]
for name, entries in cases.items():
    names = [n for n, _ in entries]
    for extra in [("F.fav", favorites), ("P.bin", binary), ("P.info", information % "x")]:
        if extra[0] not in names:
            entries.append(extra)
    write(os.path.join(hostile, name + ".svtnlib"), entries)

# As many directory records as a zip may hold, all pointing at one deflate stream of 1 MiB of
# empty stored blocks: each record would inflate all of it again for the one byte it declares
# (alike), or for one byte more than the record before.
stream = b"\x00\x00\x00\xff\xff" * (1024 * 1024 // 5) + b"\x01\x01\x00\xfe\xffx"
for name, alike in [("entries-sharing-data", True), ("entries-overlapping", False)]:
    first = b"FileInformation.xml"
    local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, 8, 0, 0x21, 0, len(stream), 1, len(first), 0) + first
    records = []
    for i in range(65535):
        entry = first if i == 0 else b"E%d" % i
        records.append(struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0, 8, 0, 0x21, 0, len(stream),
                                   1 if alike else 1 + i, len(entry), 0, 0, 0, 0, 0, 0) + entry)
    directory = b"".join(records)
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 65535, 65535, len(directory), len(local) + len(stream), 0)
    with open(os.path.join(hostile, name + ".svtnlib"), "wb") as f:
        f.write(local + stream + directory + end)
PYTHON

hold_window_manager_atoms
start_app_with_virtual_ports "$library"

title="sorvatone Patch Archive - Small Library.svtnlib"
wait_until 60 "main window titled \"$title\"" has_window "$title"
wait_for_lasting_window "$title"

alert="Error"
for file in "$hostile"/*.svtnlib; do
    kind="$(basename "$file" .svtnlib)"
    # The second start hands its command line to the running application and ends.
    env -u XDG_CONFIG_HOME HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" SVTN_MIDI_BACKEND=virtual \
        timeout 60 "$app" "$file" >> "$session/second.out" 2>&1 || fail "$kind: the second start did not end"
    # A hang (the reader once ran for minutes on some of these) shows as no alert.
    wait_until 60 "read-error alert for $kind" has_window "$alert"
    echo "$kind: read-error alert"
    timeout 5 xdotool key --window "$(window_titled "$alert")" Escape
    wait_for_ui 20 "end of the alert for $kind" has_no_window "$alert"
    has_window "$title" || fail "$kind: the main window's title changed"
done

# Nothing was taken in: the library is not edited, so Ctrl+Q quits at once (an edited one would
# ask whether to save, and the application would not end). A
# key press that reaches the window while it takes back the focus from the alert is lost, so the
# shortcut is repeated until the application ends.
for attempt in 1 2 3 4 5; do
    # The application may end while the key is on its way; the window is then gone.
    timeout 5 xdotool key --window "$main" ctrl+q 2> /dev/null || true
    for _ in $(seq 30); do
        app_running || break
        sleep 0.1
    done
    app_running || break
done
expect_clean_exit_after 5 "Ctrl+Q"
