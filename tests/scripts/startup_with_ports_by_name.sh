#!/usr/bin/env bash
# Starts the application against the simulated instrument with the device search switched off and
# the instrument's ports named in the preferences. The start-up handling runs at once: the ports
# open without a search request, and the library is received when AutoReceive is on; with it off
# nothing is sent at all.
# Arguments: the application, the simulator program; a third (one case of the table below) runs
# that case alone, each case in a session of its own.
set -euo pipefail
app="$1"
simulator="$2"

# case     AutoReceive  main window's title once start-up is over
cases="$(cat <<'EOF'
receive    1 sorvatone Patch Archive - Untitled (edited)
noreceive  0 sorvatone Patch Archive - Untitled
EOF
)"

if [ $# -lt 3 ]; then
    failed=0
    while read -r name _; do
        echo "=== $name"
        bash "$0" "$app" "$simulator" "$name" < /dev/null || { echo "=== $name FAILED"; failed=1; }
    done <<< "$cases"
    exit "$failed"
fi

read -r _ auto_receive title <<< "$(grep "^$3 " <<< "$cases")"
[ -n "$title" ] || { echo "unknown case $3"; exit 1; }

source "$(dirname "$0")/instrument_session.sh"

port="Socket Bridge - MIDI"
preferences_folder="$session/home/.config/Preferences/VELK sorvatone Patch Archive"
mkdir -p "$preferences_folder"
cat > "$preferences_folder/PreferencesData.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<PreferencesData>
  <MidiPortAutoScan Value="0"/>
  <AutoReceive Value="$auto_receive"/>
  <MidiInPort Value="$port"/>
  <MidiOutPort Value="$port"/>
</PreferencesData>
EOF

# The ports are open when the instrument has accepted a connection: the backend connects on the
# first open and never on listing the ports.
instrument_connected() {
    grep -q " 03 .*${socket_path}\$" /proc/net/unix
}

hold_window_manager_atoms
start_simulator
start_app

wait_until 90 "main window titled \"$title\"" has_window "$title"
wait_until 60 "connection to the instrument" instrument_connected
# A receive (or a late search) would show by now.
sleep 5
has_window "Receive Library" && fail "the progress dialog is still open"

expected="$session/expected"
if [ "$auto_receive" = 1 ]; then
    library_receive_requests > "$expected"
else
    : > "$expected"
fi
received_requests > "$session/received"
diff "$expected" "$session/received" > "$session/difference" || {
    head -n 20 "$session/difference"
    fail "the instrument did not receive the expected requests"
}
has_window "$title" || fail "the main window's title changed"
echo "the instrument received $(wc -l < "$session/received") requests and no device search"
