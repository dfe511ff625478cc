#!/usr/bin/env bash
# Starts the application with a library file named on its command line, against the simulated
# instrument: the library opens, the start-up search finds the instrument, and the library is not
# received from it.
# Arguments: the application, the simulator program.
set -euo pipefail
app="$1"
simulator="$2"
source "$(dirname "$0")/instrument_session.sh"

# The smallest library the application reads: a manifest and the favourites, written by Python's
# own zip module.
library="$session/Small Library.svtnlib"
python3 - "$library" <<'PYTHON'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as archive:
    archive.writestr("FileInformation.xml",
                     '<?xml version="1.0" encoding="UTF-8"?>\n<VelkTNLibrarian_Data><Product>sorvatone</Product>'
                     '<Contents><FavoriteData><File>FavoriteData.fav_data</File></FavoriteData></Contents>'
                     '</VelkTNLibrarian_Data>\n')
    archive.writestr("FavoriteData.fav_data",
                     '<?xml version="1.0" encoding="UTF-8"?>\n<sorvatone_Favorite><Bank>'
                     + "".join("<Data>%d</Data>" % n for n in range(8)) + '</Bank></sorvatone_Favorite>\n')
PYTHON

hold_window_manager_atoms
start_simulator
start_app "$library"

opened_title="sorvatone Patch Archive - Small Library.svtnlib"
wait_until 60 "main window titled \"$opened_title\"" has_window "$opened_title"
found_instrument() {
    [ "$(count_requests search)" -ge 1 ]
}
wait_until 60 "device search request" found_instrument
# A receive would follow the search at once; give it ample time to show.
sleep 5
received_requests > "$session/received"
echo search | diff - "$session/received" || fail "the instrument received more than the device search"
has_window "$opened_title" || fail "the main window's title changed"
echo "the library opened and nothing was received"

kill -TERM "$app_pid"
expect_clean_exit_after 60 "the termination signal"
