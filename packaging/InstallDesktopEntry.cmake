# Run by "cmake --install": puts the launcher entry in place with the absolute path of the
# installed program in Exec, so that the desktop starts it also where the program's folder is not
# on PATH (~/.local/bin until the next login after a first install). The prefix is known only
# now: "--prefix" is given to the install step, not to the configure step. The file goes through
# file(INSTALL), so that it is listed in install_manifest.txt with the other installed files.
# Set before this script runs: SVTN_ENTRY_SOURCE, SVTN_ENTRY_STAGING, SVTN_BINDIR, SVTN_DATADIR.

if(IS_ABSOLUTE "${SVTN_BINDIR}")
    set(program "${SVTN_BINDIR}/sorvatone-patch-archive")
else()
    set(program "${CMAKE_INSTALL_PREFIX}/${SVTN_BINDIR}/sorvatone-patch-archive")
endif()
if(IS_ABSOLUTE "${SVTN_DATADIR}")
    set(applications "${SVTN_DATADIR}/applications")
else()
    set(applications "${CMAKE_INSTALL_PREFIX}/${SVTN_DATADIR}/applications")
endif()

# The entry's quoting rules: % is doubled (field codes); a path with a blank or a reserved
# character is quoted, with ", `, $ and \ escaped inside the quotes, and every \ doubled once more
# for the string value.
string(REPLACE "%" "%%" exec "${program}")
if(exec MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
    string(REPLACE "\\" "\\\\" exec "${exec}")
    string(REPLACE "\"" "\\\"" exec "${exec}")
    string(REPLACE "`" "\\`" exec "${exec}")
    string(REPLACE "$" "\\$" exec "${exec}")
    set(exec "\"${exec}\"")
    string(REPLACE "\\" "\\\\" exec "${exec}")
endif()

file(READ "${SVTN_ENTRY_SOURCE}" entry)
string(REPLACE "\nExec=sorvatone-patch-archive " "\nExec=${exec} " entry "${entry}")
file(MAKE_DIRECTORY "${SVTN_ENTRY_STAGING}")
file(WRITE "${SVTN_ENTRY_STAGING}/sorvatone-patch-archive.desktop" "${entry}")
file(INSTALL DESTINATION "${applications}" TYPE FILE FILES "${SVTN_ENTRY_STAGING}/sorvatone-patch-archive.desktop")
