#!/usr/bin/env bash
# own_x_server.sh COMMAND [ARGS...]: runs COMMAND on a virtual X server of its own, and ends the
# server after it. The server chooses a free display itself and reports it (-displayfd), so any
# number of these can start at the same moment without two taking one display, as xvfb-run -a can.
# The server does not start over when its last client leaves (-noreset): a script's X clients
# come and go, and one connecting just then would lose its connection. The screen is 1280 x 1024
# unless SVTN_TEST_SCREEN names another (WIDTHxHEIGHTxDEPTH).
set -euo pipefail
folder="$(mktemp -d)"
server_pid=""
cleanup() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2> /dev/null || true
        wait "$server_pid" 2> /dev/null || true
    fi
    rm -rf "$folder"
}
trap cleanup EXIT

mkfifo "$folder/display"
Xvfb -displayfd 3 -screen 0 "${SVTN_TEST_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3> "$folder/display" 2> "$folder/server.log" &
server_pid=$!
display=""
if ! read -r -t 30 display < "$folder/display" || [ -z "$display" ]; then
    echo "FAILED: the virtual X server did not start within 30 s" >&2
    cat "$folder/server.log" >&2
    exit 1
fi

status=0
DISPLAY=":$display" "$@" || status=$?
exit "$status"
