# Shared by the scripts that run the application (most of them against the simulated instrument
# program; those without it set simulator=""). Sourced, not run. Gives a private folder (HOME, runtime folder, socket), bounded waits, the
# application's windows, close requests and clicks, the instrument's log as a list of requests,
# and cleanup of every process started here.
#
# The sourcing script sets: app (the application), simulator (the instrument program).

# The system's own interpreter where there is one. A version manager's shim first on PATH starts
# several programs for every call: on a loaded machine a close request then took 10 s to leave and
# arrived after the exchange it was to cancel.
python_interpreter=python3
[ -x /usr/bin/python3 ] && python_interpreter=/usr/bin/python3
python3() {
    "$python_interpreter" "$@"
}

session="$(mktemp -d)"
mkdir -p "$session/home"
mkdir -m 700 "$session/runtime"
socket_path="$session/instrument.sock"
instrument_log="$session/instrument.log"
app_output="$session/app.out"
app_pid=""
simulator_pid=""
atoms_pid=""
wm_pid=""

cleanup() {
    local pid
    for pid in "$app_pid" "$simulator_pid" "$atoms_pid" "$wm_pid"; do
        if [ -n "$pid" ]; then
            kill -9 "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    # A framework assertion that failed in the application (a Debug build) goes into the script's
    # output, where the test runner sees it and fails the test.
    grep -h "JUCE Assertion failure" "$app_output" 2> /dev/null || true
    rm -rf "$session"
}
trap cleanup EXIT

# cannot_set_up REASON: the case could not bring about the situation it checks; each_case.sh
# runs it again in a fresh session.
cannot_set_up() {
    echo "NOT SET UP: $*"
    exit 75
}

# A failure shows what the application printed (without the X noise) and, while it still runs,
# where its threads are; then ends the script.
fail() {
    echo "FAILED: $*"
    if [ -s "$app_output" ]; then
        echo "--- application output (last lines)"
        grep -v 'BadAtom' "$app_output" | tail -n 20 || true
    fi
    print_stacks
    exit 1
}

print_stacks() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2> /dev/null && command -v gdb > /dev/null; then
        echo "--- application threads"
        timeout 60 gdb -p "$app_pid" -batch -ex 'thread apply all bt' 2>&1 | grep -E '^(Thread|#)' | head -n 150 || true
    fi
}

# scaled_seconds SECONDS: the bound of a wait, stretched by the machine's 1-minute load average
# per core where that is over one. The application and the instrument get their time from
# processors shared with the other tests and whatever else runs: at a load of three per core a
# 90 s wait once ran out while the exchange it waited for was going well.
scaled_seconds() {
    awk -v seconds="$1" -v cores="$(nproc --all)" \
        '{ factor = $1 / cores; if (factor < 1) factor = 1; printf "%d\n", seconds * factor + 0.5 }' /proc/loadavg
}

# bound_text SECONDS LIMIT: how a failure names the bound it waited for.
bound_text() {
    if [ "$2" -gt "$1" ]; then
        echo "${2}s (${1}s stretched for a load of $(cut -d' ' -f1 /proc/loadavg) on $(nproc --all) cores)"
    else
        echo "${1}s"
    fi
}

# wait_until SECONDS WHAT COMMAND...: polls COMMAND until it succeeds, fails after SECONDS (as
# scaled_seconds stretches them).
wait_until() {
    local seconds="$1" what="$2"
    shift 2
    local limit
    limit="$(scaled_seconds "$seconds")"
    local end=$((SECONDS + limit))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || fail "no $what within $(bound_text "$seconds" "$limit")"
        sleep 0.1
    done
}

# wait_for_ui SECONDS WHAT COMMAND...: as wait_until, for the answer to a user's action. Without a
# window manager the X server can stay quiet for long, and an event that the application's X
# library read ahead during an unrelated round trip then waits for the next event to arrive. A
# pointer that moves a little over the application's windows, as a user's hand does, brings it in.
wait_for_ui() {
    local seconds="$1" what="$2"
    shift 2
    local limit
    limit="$(scaled_seconds "$seconds")"
    local end=$((SECONDS + limit)) step=1
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || fail "no $what within $(bound_text "$seconds" "$limit")"
        timeout 30 xdotool mousemove_relative -- "$step" 0 2> /dev/null || true
        step=$((-step))
        sleep 0.2
    done
}

focus_is() {
    [ "$(timeout 10 xdotool getwindowfocus 2> /dev/null || true)" = "$1" ]
}

# key_to WINDOW KEY: the window gets the focus, then the key is pressed and released as on a
# keyboard (the release goes where the focus is by then, as a user's does).
key_to() {
    timeout 10 xdotool windowfocus "$1" 2> /dev/null || true
    wait_until 30 "the focus on window $1" focus_is "$1"
    timeout 10 xdotool key "$2" || fail "could not press $2"
}

app_running() {
    kill -0 "$app_pid" 2>/dev/null
}

# The X client used for what xdotool cannot do. "hold": create the window-manager atoms and keep
# the connection until killed (without a window manager the server may lack them, JUCE only looks
# them up, and the server forgets atoms when its last client goes). "close WINDOW": send the
# window the close request that a window manager's close button sends.
x_client_code="$(cat <<'EOF'
import ctypes, signal, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
display = x.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
atom = lambda name: x.XInternAtom(display, name.encode(), 0)
if sys.argv[1] == "hold":
    for name in ("WM_STATE", "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                 "WM_CHANGE_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"):
        atom(name)
    x.XFlush(display)
    print("held", flush=True)
    signal.pause()
else:
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = int(sys.argv[2])
    event.xclient.message_type = atom("WM_PROTOCOLS")
    event.xclient.format = 32
    event.xclient.data[0] = atom("WM_DELETE_WINDOW")
    x.XSendEvent(display, event.xclient.window, 0, 0, ctypes.byref(event))
    # Ends only once the server has carried the request out. The server drops what it has not
    # read yet from a connection it finds closed, and a busy server read a close request sent
    # just before the exit too late: the window never got it.
    x.XSync(display, 0)
EOF
)"

hold_window_manager_atoms() {
    "$python_interpreter" -c "$x_client_code" hold > "$session/atoms" &
    atoms_pid=$!
    wait_until 60 "X connection holding the window-manager atoms" grep -q held "$session/atoms"
}

request_close() {
    timeout 30 "$python_interpreter" -c "$x_client_code" close "$1" || fail "could not send a close request"
}

# close_until_exit TITLE SECONDS: close requests to the window titled TITLE, repeated as a user
# would repeat them, until the application ends with status 0 within SECONDS. The application
# refuses a quit while its start-up's device search runs, which on a loaded machine can still be
# running when the window shows.
close_until_exit() {
    local end=$((SECONDS + $(scaled_seconds "$2"))) id
    while app_running && [ "$SECONDS" -lt "$end" ]; do
        if id="$(window_titled "$1")"; then
            # The window may go between the look-up and the request: the loop looks again.
            timeout 30 "$python_interpreter" -c "$x_client_code" close "$id" 2> /dev/null || true
        fi
        for _ in $(seq 30); do
            app_running || break
            sleep 0.1
        done
    done
    expect_clean_exit_after 1 "close requests for ${2}s"
}

# click WINDOW X Y: a left click at a point of the window. The pointer rests there first: a
# press that arrives with the move can reach the window before it knows the pointer is in it.
click() {
    timeout 30 xdotool mousemove --window "$1" "$2" "$3" || fail "could not move the pointer"
    sleep 0.3
    timeout 30 xdotool click 1 || fail "could not click"
}

# start_simulator OPTION...: the instrument on the session's socket, logging what it receives.
start_simulator() {
    "$simulator" "$socket_path" --log "$@" > "$instrument_log" 2> "$session/instrument.err" &
    simulator_pid=$!
    wait_until 60 "listening simulator" grep -q '^listening ' "$instrument_log"
}

# first_digest KIND, last_digest KIND: the instrument's digest of its library or of its global
# settings, as it printed it at its start, or the last it printed.
first_digest() { grep -m 1 "^$1 " "$instrument_log"; }
last_digest() { grep "^$1 " "$instrument_log" | tail -n 1; }

# stop_simulator SIGNAL: the instrument goes away as a switched-off one does, its end of the
# connection closing. Killed outright (KILL), it leaves its socket file behind, which its next
# start replaces.
stop_simulator() {
    kill -"$1" "$simulator_pid"
    wait "$simulator_pid" 2> /dev/null || true
    simulator_pid=""
    # Its next start writes a new log; until then there is none that could say "listening".
    rm -f "$instrument_log"
    echo "instrument stopped"
}

# shot NAME: a picture of the screen, when the sourcing script has set shots (a folder) and
# case_name.
shot() {
    if [ -n "$shots" ]; then
        timeout 30 import -window root "$shots/$case_name-$1.png" || true
    fi
}

# start_in FOLDER ARGUMENT...: a later start of the application as a shell in FOLDER makes it, with
# the session's HOME and runtime folder (so that it finds the running one), ended within 30 s; its
# status goes to $status, its output to $session/start.out. backend= chooses another MIDI backend.
start_in() {
    local folder="$1"
    shift
    status=0
    (cd "$folder" && env -u XDG_CONFIG_HOME HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" \
        SVTN_MIDI_BACKEND="${backend:-virtual}" timeout 30 "$app" "$@") > "$session/start.out" 2>&1 || status=$?
}

# read_alert TITLE: waits for the alert titled TITLE and copies its text as a user copies it
# (Shift+Tab into the text, Ctrl+A, Ctrl+C); leaves the text in alert_text and the window in
# alert_window.
read_alert() {
    wait_for_ui 60 "the alert \"$1\"" has_window "$1"
    alert_window="$(window_titled "$1")"
    printf 'none' | timeout 5 xclip -selection clipboard
    key_to "$alert_window" shift+Tab
    key_to "$alert_window" ctrl+a
    key_to "$alert_window" ctrl+c
    copied_text() { [ "$(timeout 5 xclip -o -selection clipboard 2> /dev/null || true)" != none ]; }
    wait_for_ui 20 "the alert's text on the clipboard" copied_text
    alert_text="$(timeout 5 xclip -o -selection clipboard 2> /dev/null || true)"
}

# The application's PATH, on which it looks for the desktop's file chooser (zenity, kdialog).
app_path="$PATH"

# use_framework_chooser: the application is started with a PATH on which neither zenity nor
# kdialog is found, so that it shows the framework's own file chooser whatever the machine has.
# A folder of PATH that holds either is replaced by one that links to all its other programs.
use_framework_chooser() {
    local directory mirror kept=() count=0
    local IFS=:
    for directory in $PATH; do
        if [ -e "$directory/zenity" ] || [ -e "$directory/kdialog" ]; then
            count=$((count + 1))
            mirror="$session/path/$count"
            mkdir -p "$mirror"
            find "$directory" -mindepth 1 -maxdepth 1 ! -name zenity ! -name kdialog -exec ln -s -t "$mirror" {} +
            directory="$mirror"
        fi
        kept+=("$directory")
    done
    app_path="${kept[*]}"
}

# start_app ARGUMENT...: the application as a user starts it, on a fresh HOME.
start_app() {
    env -u XDG_CONFIG_HOME HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" PATH="$app_path" \
        SVTN_MIDI_BACKEND="socket:$socket_path" "$app" "$@" > "$app_output" 2>&1 &
    app_pid=$!
}

# start_app_with_virtual_ports ARGUMENT...: the same with in-process ports, where no instrument is.
start_app_with_virtual_ports() {
    env -u XDG_CONFIG_HOME HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" PATH="$app_path" \
        SVTN_MIDI_BACKEND=virtual "$app" "$@" > "$app_output" 2>&1 &
    app_pid=$!
}

# write_quiet_preferences HOME: preferences under which nothing modal shows at start-up.
write_quiet_preferences() {
    local folder="$1/.config/Preferences/VELK sorvatone Patch Archive"
    mkdir -p "$folder"
    cat > "$folder/PreferencesData.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<PreferencesData>
  <MidiPortAutoScan Value="0"/>
  <AutoReceive Value="0"/>
</PreferencesData>
XML
}

# write_preferences_with KEY=VALUE...: the session's preferences file, holding these settings.
write_preferences_with() {
    local folder="$session/home/.config/Preferences/VELK sorvatone Patch Archive" setting
    mkdir -p "$folder"
    {
        echo '<?xml version="1.0" encoding="UTF-8"?>'
        echo '<PreferencesData>'
        for setting in "$@"; do
            echo "  <${setting%%=*} Value=\"${setting#*=}\"/>"
        done
        echo '</PreferencesData>'
    } > "$folder/PreferencesData.xml"
}

# wait_for_lasting_window TITLE [FINDER]: waits until the window titled TITLE (as FINDER TITLE
# prints its id; window_titled unless given) keeps its id for a second and sets main to that id.
main=""
wait_for_lasting_window() {
    local title="$1" finder="${2:-window_titled}"
    main=""
    lasting() {
        local now
        now="$("$finder" "$title" || true)"
        [ -n "$now" ] && [ "$now" = "$main" ] && return 0
        main="$now"
        sleep 1
        return 1
    }
    wait_until 60 "window \"$title\" that stays" lasting
}

# wait_for_active_main_window TITLE: waits for the main window titled TITLE, sets main to its id
# once it stays, and gives it the focus. On a busy machine the window manager can let a request
# for the focus pass while it is still taking the new window in: it is asked again.
wait_for_active_main_window() {
    wait_until 60 "main window titled \"$1\"" has_window "$1"
    wait_for_lasting_window "$1"
    main_activated() {
        focus_is "$main" && return 0
        timeout 10 xdotool windowactivate "$main" 2> /dev/null || true
        sleep 0.5
        focus_is "$main"
    }
    wait_until 30 "the focus on the main window" main_activated
}

# Prints the id of the application's window titled exactly $1; fails when there is none.
window_titled() {
    local id
    for id in $(timeout 30 xdotool search --pid "$app_pid" --name . 2>/dev/null || true); do
        if [ "$(timeout 30 xdotool getwindowname "$id" 2>/dev/null || true)" = "$1" ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

has_window() {
    window_titled "$1" > /dev/null
}

has_no_window() {
    ! window_titled "$1" > /dev/null
}

# window_height WINDOW
window_height() {
    timeout 30 xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p'
}

# The requests the instrument received, in order, one per line: "search", "identity",
# "program N", "global", "scale N", "octave N", or "other" and the bytes.
received_requests() {
    awk '
        function hex(text,    i, value) {
            value = 0
            for (i = 1; i <= length(text); ++i)
                value = value * 16 + index("0123456789ABCDEF", substr(text, i, 1)) - 1
            return value
        }
        !/^F0 / { next }
        /^F0 7D 50 00 [0-9A-F][0-9A-F] F7$/ { print "search"; next }
        /^F0 7E 7F 06 01 F7$/ { print "identity"; next }
        $2 == "7D" && $3 ~ /^3/ && $4 == "00" && $NF == "F7" {
            if ($7 == "1C" && NF == 10) { print "program " (hex($8) + 128 * hex($9)); next }
            if ($7 == "0E" && NF == 8) { print "global"; next }
            if ($7 == "14" && NF == 9) { print "scale " hex($8); next }
            if ($7 == "15" && NF == 9) { print "octave " hex($8); next }
        }
        { print "other " $0 }
    ' "$instrument_log"
}

# The requests of one whole library receive, in the form received_requests prints them.
library_receive_requests() {
    echo identity
    for n in $(seq 0 199); do echo "program $n"; done
    echo global
    for n in $(seq 0 5); do echo "scale $n"; done
    for n in $(seq 0 5); do echo "octave $n"; done
}

# The names of the programs the instrument received into its edit buffer, one a line.
edit_buffer_names() {
    python3 - "$instrument_log" <<'PYTHON'
import sys
for line in open(sys.argv[1]):
    fields = line.split()
    if len(fields) < 8 or fields[0] != "F0" or fields[6] != "40":
        continue
    packed = [int(f, 16) for f in fields[7:-1]]
    data = []
    for group in range(0, len(packed), 8):
        header, body = packed[group], packed[group + 1:group + 8]
        data += [b | (0x80 if header >> k & 1 else 0) for k, b in enumerate(body)]
    print(bytes(data[4:16]).split(b"\0")[0].decode("latin-1").rstrip())
PYTHON
}

# Return in the dialog titled $1 until it has gone: it closes only once it shows its OK (Return
# presses the default button, and a running exchange has none).
answer_with_return() {
    local id
    if id="$(window_titled "$1")"; then
        key_to "$id" Return
    fi
    sleep 0.5
    has_no_window "$1"
}

# count_function FUNCTION: how many messages of the instrument's function (hex byte) it received.
count_function() {
    awk -v function_byte="$1" '$1 == "F0" && $2 == "7D" && $7 == function_byte { n++ } END { print n + 0 }' "$instrument_log"
}

count_requests() {
    received_requests | grep -c "^$1" || true
}

# The application has opened its ports once its device search has ended: the instrument accepted
# a connection after the search request (the search's own connection has ended by then).
ports_opened_after_search() {
    awk '/^F0 7D 50 00 [0-9A-F][0-9A-F] F7$/ { searched = 1 } searched && $0 == "connected" { opened = 1 }
         END { exit ! opened }' "$instrument_log"
}

# expect_clean_exit_after SECONDS WHAT...: the application ends with status 0 within SECONDS
# after WHAT; when it hangs, its threads' stacks are shown.
expect_clean_exit_after() {
    local seconds="$1"
    shift
    local limit
    limit="$(scaled_seconds "$seconds")"
    local end=$((SECONDS + limit))
    while app_running && [ "$SECONDS" -lt "$end" ]; do
        sleep 0.1
    done
    app_running && fail "application still running $(bound_text "$seconds" "$limit") after $*"
    local status=0
    wait "$app_pid" || status=$?
    app_pid=""
    echo "application ended with status $status"
    [ "$status" -eq 0 ] || fail "exit status $status"
}

# Starts a real window manager (openbox) on this script's X server and waits until it runs; the
# cleanup ends it.
start_window_manager() {
    command -v openbox > /dev/null || fail "openbox is not installed (scripts/install-deps.sh installs it)"
    mkdir -p "$session/openbox"
    HOME="$session/openbox" openbox --sm-disable > "$session/openbox.out" 2>&1 &
    wm_pid=$!
    wait_until 60 "the window manager" window_manager_running
}

window_manager_running() {
    timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'
}
