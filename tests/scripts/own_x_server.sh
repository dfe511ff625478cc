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
# Whether the server has ended: gone, or a zombie that only waits to be reaped.
server_ended() {
    local state
    state="$(cut -d' ' -f3 "/proc/$server_pid/stat" 2> /dev/null)" || return 0
    [ -z "$state" ] || [ "$state" = Z ]
}
# ended_within SECONDS: waits for the server's end, at most that long.
ended_within() {
    local tenths=$(($1 * 10))
    until server_ended; do
        [ "$tenths" -gt 0 ] || return 1
        tenths=$((tenths - 1))
        sleep 0.1
    done
}
# The server is asked to end, and killed when it has not after a short grace: a server that did
# not answer SIGTERM once held a passed test until the test runner's timeout failed it. It is
# reaped only once it has ended, so the wrapper never waits for ever.
cleanup() {
    if [ -n "$server_pid" ]; then
        kill -TERM "$server_pid" 2> /dev/null || true
        if ! ended_within 5; then
            echo "the virtual X server did not end within 5 s of SIGTERM: killed" >&2
            kill -KILL "$server_pid" 2> /dev/null || true
            ended_within 5 || true
        fi
        server_ended && wait "$server_pid" 2> /dev/null || true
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
