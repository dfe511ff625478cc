# Shared by the scripts that start the application on library files of their own. Sourced, not run,
# after instrument_session.sh.

# write_library PATH [PROGRAM_NAME PROGRAMMER]: a library file written by Python's own zip module:
# the favourites and, when a name is given, program 0 with that name and programmer text.
write_library() {
    python3 - "$@" <<'PYTHON'
import sys, zipfile
path = sys.argv[1]
program = sys.argv[2:4]
contents = '<FavoriteData><File>FavoriteData.fav_data</File></FavoriteData>'
if program:
    contents += ('<ProgramData><Information>Prog_000.prog_info</Information>'
                 '<ProgramBinary>Prog_000.prog_bin</ProgramBinary></ProgramData>')
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
    if program:
        name = program[0].encode()[:12].ljust(12, b" ")
        archive.writestr("Prog_000.prog_bin", (b"PROG" + name + bytes(1)).ljust(448, b"\x01"))
        archive.writestr("Prog_000.prog_info",
                         '<?xml version="1.0" encoding="UTF-8"?>\n<sorvatone_ProgramInformation><Programmer>'
                         + program[1] + '</Programmer><Comment/></sorvatone_ProgramInformation>\n')
    archive.writestr("FavoriteData.fav_data",
                     '<?xml version="1.0" encoding="UTF-8"?>\n<sorvatone_Favorite><Bank>'
                     + "".join("<Data>%d</Data>" % n for n in range(8)) + '</Bank></sorvatone_Favorite>\n')
    archive.writestr("FileInformation.xml",
                     '<?xml version="1.0" encoding="UTF-8"?>\n<VelkTNLibrarian_Data><Product>sorvatone</Product>'
                     '<Contents>' + contents + '</Contents></VelkTNLibrarian_Data>\n')
PYTHON
}

# program_in_library PATH NUMBER: the name (bytes 4 to 15, blanks trimmed) and the programmer text
# of a program of a library file the application wrote, as "name|programmer".
program_in_library() {
    python3 - "$1" "$2" <<'PYTHON'
import re, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as archive:
    base = "Prog_%03d" % int(sys.argv[2])
    binary = archive.read(base + ".prog_bin")
    information = archive.read(base + ".prog_info").decode()
    programmer = re.search(r"<Programmer>(.*?)</Programmer>", information)
    print(binary[4:16].decode().rstrip() + "|" + (programmer.group(1) if programmer else ""))
PYTHON
}

# press WINDOW KEYS: focuses the window and, once it has the focus, presses the keys.
press() {
    key_to "$1" "$2"
}
