#!/usr/bin/env bash
# Bytes that are not UTF-8 in each environment value the application or its framework reads, a
# row for each value and each of six byte sequences (E0, 80, FF, the overlong C0 AF, the
# surrogate ED A0 80, the cut four-byte F0 9F 98), each row a start of its own on an X server of
# its own. None crashes (in the sanitizer build an overrun ends the application at once) and no
# framework assertion fails; each ends in normal work, the window open and a file chooser on
# Ctrl+O, then Ctrl+Q and status 0:
#   PATH              the folder with such a name (first, as ~/bin is) is passed over, and the
#                     desktop's chooser on a folder after it still shows;
#   KDE_FULL_SESSION, GDK_SCALE, TMPDIR, XDG_RUNTIME_DIR   count as unset;
#   XDG_DATA_HOME, JUCE_FONT_PATH   count as unset for the font scan: in a Japanese locale the
#                     window is Japanese with the system's fonts;
#   LC_ALL, LC_MESSAGES, LANG   such a locale ("ja_JP" and the bytes) counts as unset: English;
#   HOME, XDG_CONFIG_HOME   the settings cannot be kept, which the application says once;
#   Xft.dpi           such bytes in another line of the X resources leave Xft.dpi 192 in force;
#   paste             such UTF8_STRING text pasted into the application's own chooser's name box.
# Two rows refuse the start with a clear message instead, status 1 or 2 and no signal:
#   DISPLAY           such a display name is none an X server has: "cannot open display";
#   SVTN_MIDI_BACKEND such a socket name: "is not UTF-8 text".
# Arguments: the application; optionally one row (VARIABLE/BYTES) and a folder for screenshots.
set -euo pipefail
variables="PATH KDE_FULL_SESSION XDG_DATA_HOME JUCE_FONT_PATH GDK_SCALE DISPLAY HOME XDG_CONFIG_HOME TMPDIR
           XDG_RUNTIME_DIR LC_ALL LC_MESSAGES LANG SVTN_MIDI_BACKEND Xft.dpi paste"
sequences="E0 80 FF C0AF EDA080 F09F98"
if [ $# -lt 2 ] || [ "$2" = --lane ]; then
    if [ $# -lt 2 ]; then
        # Three lanes side by side, each on an X server of its own and its rows one after the
        # other; the rows that change the server's X resources come last.
        rows="$(for v in $variables; do for s in $sequences; do echo "$v/$s"; done; done)"
        results="$(mktemp -d)"
        trap 'rm -rf "$results"' EXIT
        export SVTN_ROW_RESULTS="$results"
        start=$SECONDS
        for lane in 0 1 2; do
            echo --lane $({ grep -v '^Xft' <<< "$rows"; grep '^Xft' <<< "$rows"; } | awk -v lane=$lane 'NR % 3 == lane')
        done | SVTN_TEST_SCREEN=2560x1600x24 xargs -P 3 -L 1 timeout 1200 "$(dirname "$0")/own_x_server.sh" bash "$0" "$1" \
            > /dev/null 2>&1 || true
        failed=0
        for row in $rows; do
            name="${row//\//-}"
            if [ "$(cat "$results/$name.status" 2> /dev/null)" = 0 ]; then
                echo "=== $row: $(tail -n 1 "$results/$name.out")"
            else
                echo "=== $row FAILED (status $(cat "$results/$name.status" 2> /dev/null || echo none))"
                cat "$results/$name.out" 2> /dev/null || true
                failed=1
            fi
        done
        echo "$(wc -w <<< "$rows") rows in $((SECONDS - start)) s"
        exit "$failed"
    fi
    # A lane: the rows after --lane, one after the other, on this X server, whose window-manager
    # atoms one connection holds for all of them.
    app="$1"
    shift 2
    simulator=""
    source "$(dirname "$0")/instrument_session.sh"
    hold_window_manager_atoms
    for row in "$@"; do
        name="${row//\//-}"
        status=0
        SVTN_ATOMS_HELD=1 timeout 300 bash "$0" "$app" "$row" < /dev/null > "$SVTN_ROW_RESULTS/$name.out" 2>&1 || status=$?
        echo "$status" > "$SVTN_ROW_RESULTS/$name.status"
    done
    exit 0
fi
app="$1"
simulator=""
case_name="${2//\//-}"
shots="${3:-}"
variable="${2%/*}"
sequence="${2#*/}"
case " $(echo $variables) " in *" $variable "*) ;; *) echo "unknown variable $variable"; exit 1 ;; esac
case " $sequences " in *" $sequence "*) ;; *) echo "unknown bytes $sequence"; exit 1 ;; esac
source "$(dirname "$0")/instrument_session.sh"

bytes="$(printf "$(sed 's/../\\x&/g' <<< "$sequence")")"
untitled="sorvatone Patch Archive - Untitled"
japanese_untitled="sorvatone Patch Archive - 名称未設定"

# The desktop's chooser is the stand-in, on a folder of its own after the one with the bytes.
export STAND_IN_CHOOSER_ARGUMENTS="$session/chooser.arguments"
export STAND_IN_CHOOSER_ANSWER="$session/chooser.answer"
mkdir -p "$session/chooser"
ln -s "$(cd "$(dirname "$0")" && pwd)/stand_in_chooser/zenity" "$session/chooser/zenity"
# The stand-in goes first, before any other chooser the machine has.
chooser_path="$session/chooser:$app_path"
mkdir -p "$session/voil${bytes}/bin" "$session/donn${bytes}es" "$session/h${bytes}o" "$session/t${bytes}p"
mkdir -m 700 "$session/r${bytes}n"
write_quiet_preferences "$session/home"
[ -n "${SVTN_ATOMS_HELD:-}" ] || hold_window_manager_atoms

# The row's environment: every locale variable unset unless the row sets it.
settings=(HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" PATH="$chooser_path" SVTN_MIDI_BACKEND=virtual)
title="$untitled"
outcome=window
settings_alert=""
case "$variable" in
    PATH) settings+=(PATH="$session/voil${bytes}/bin:$chooser_path") ;;
    KDE_FULL_SESSION) settings+=(KDE_FULL_SESSION="true$bytes") ;;
    XDG_DATA_HOME)
        [ -d /usr/share/fonts/opentype/ipafont-gothic ] || fail "the tests need fonts-ipafont-gothic"
        settings+=(LANG=ja_JP.UTF-8 XDG_DATA_HOME="$session/donn${bytes}es")
        title="$japanese_untitled"
        ;;
    JUCE_FONT_PATH)
        [ -d /usr/share/fonts/opentype/ipafont-gothic ] || fail "the tests need fonts-ipafont-gothic"
        settings+=(LANG=ja_JP.UTF-8 JUCE_FONT_PATH="/usr/share/fonts/truetype/dejavu;$session/donn${bytes}es")
        title="$japanese_untitled"
        ;;
    GDK_SCALE) settings+=(GDK_SCALE="2$bytes") ;;
    DISPLAY)
        settings+=(DISPLAY="$DISPLAY$bytes")
        outcome="cannot open display"
        ;;
    HOME | XDG_CONFIG_HOME)
        if [ "$variable" = HOME ]; then
            settings+=(HOME="$session/h${bytes}o")
        else
            settings+=(XDG_CONFIG_HOME="$session/h${bytes}o")
        fi
        settings_alert="The folder for the preferences cannot be used"
        ;;
    TMPDIR) settings+=(TMPDIR="$session/t${bytes}p") ;;
    XDG_RUNTIME_DIR) settings+=(XDG_RUNTIME_DIR="$session/r${bytes}n") ;;
    LC_ALL | LC_MESSAGES | LANG) settings+=("$variable=ja_JP$bytes") ;;
    SVTN_MIDI_BACKEND)
        settings+=(SVTN_MIDI_BACKEND="socket:$session/s${bytes}k")
        outcome="is not UTF-8 text"
        ;;
    Xft.dpi)
        # Any client may write the resources; the X server drops them when its last client goes,
        # and the connection that holds the window-manager atoms keeps it.
        printf 'Xcursor.theme:\tcaf%s\nXft.dpi:\t192\n' "$bytes" > "$session/resources"
        timeout 30 python3 -c '
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                              ctypes.c_int, ctypes.c_char_p, ctypes.c_int]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = x.XOpenDisplay(None)
text = open(sys.argv[1], "rb").read()
x.XChangeProperty(display, x.XDefaultRootWindow(display), x.XInternAtom(display, b"RESOURCE_MANAGER", 0),
                  x.XInternAtom(display, b"STRING", 0), 8, 0, text, len(text))
x.XSync(display, 0)
' "$session/resources" || fail "could not set the X resources"
        ;;
    paste)
        use_framework_chooser
        settings+=(PATH="$app_path")
        ;;
esac

env -u XDG_CONFIG_HOME -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE -u KDE_FULL_SESSION -u JUCE_FONT_PATH \
    -u XDG_DATA_HOME -u GDK_SCALE -u TMPDIR "${settings[@]}" "$app" > "$app_output" 2>&1 &
app_pid=$!

no_assertion() {
    ! grep -q "JUCE Assertion failure" "$app_output" || fail "a framework assertion failed: $(grep "JUCE Assertion failure" "$app_output")"
}

if [ "$outcome" != window ]; then
    wait_until 60 "the end of the start" eval '! app_running'
    status=0
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -ge 1 ] && [ "$status" -le 2 ] || fail "status $status, not a refusal of its own"
    grep -qF "$outcome" "$app_output" || fail "the start did not say \"$outcome\": $(cat "$app_output")"
    no_assertion
    echo "refused: $(grep -F "$outcome" "$app_output" | head -n 1)"
    exit 0
fi

if [ -n "$settings_alert" ]; then
    wait_for_ui 60 "the alert about the settings" has_window "Preferences"
    read_alert "Preferences"
    grep -qF "$settings_alert" <<< "$alert_text" || fail "the alert says: $alert_text"
    key_to "$alert_window" Escape
fi
# Without a window manager nothing activates the window after an alert: key_to gives it the focus.
wait_until 60 "main window titled \"$title\"" has_window "$title"
wait_for_lasting_window "$title"
shot window
if [ "$variable" = Xft.dpi ]; then
    width="$(timeout 30 xdotool getwindowgeometry --shell "$main" | sed -n 's/^WIDTH=//p')"
    [ "$width" -ge 1600 ] || fail "the window is $width pixels wide: Xft.dpi 192 was not followed"
fi

key_to "$main" ctrl+o
if [ "$variable" = paste ]; then
    # The application's own chooser, its name box taking the keys; then Escape closes it.
    wait_for_ui 30 "the application's own chooser" has_window "Open Library"
    chooser="$(window_titled "Open Library")"
    printf 'caf%s.svtnlib' "$bytes" > "$session/pasted"
    timeout 60 xclip -quiet -selection clipboard -t UTF8_STRING "$session/pasted" > /dev/null 2>&1 &
    owner=$!
    offered() { timeout 5 xclip -o -selection clipboard -t UTF8_STRING 2> /dev/null | cmp -s - "$session/pasted"; }
    wait_until 30 "the text on CLIPBOARD" offered
    key_to "$chooser" ctrl+v
    sleep 1
    shot pasted
    app_running || fail "the application ended at the paste"
    kill "$owner" 2> /dev/null || true
    key_to "$chooser" Escape
    wait_for_ui 30 "the end of the chooser" has_no_window "Open Library"
    shown="the own chooser took the paste"
else
    wait_for_ui 30 "the desktop's chooser" test -s "$STAND_IN_CHOOSER_ARGUMENTS"
    chooser_title="$(sed -n 's/^--title=//p' "$STAND_IN_CHOOSER_ARGUMENTS")"
    shown_by_stand_in() {
        local id
        for id in $(timeout 30 xdotool search --name . 2> /dev/null || true); do
            [ "$(timeout 30 xdotool getwindowname "$id" 2> /dev/null || true)" = "$chooser_title" ] && return 0
        done
        return 1
    }
    wait_for_ui 30 "the chooser's window \"$chooser_title\"" shown_by_stand_in
    shot chooser
    printf '\n' > "$STAND_IN_CHOOSER_ANSWER.new"
    mv "$STAND_IN_CHOOSER_ANSWER.new" "$STAND_IN_CHOOSER_ANSWER"
    wait_for_ui 30 "the end of the chooser" test ! -e "$STAND_IN_CHOOSER_ANSWER"
    shown="the chooser \"$chooser_title\" showed"
fi
# Pressed again while the application runs: one pressed as the chooser's end is still being
# taken in can go to the dialog that is closing.
key_to "$main" ctrl+q
quit_limit=$((SECONDS + $(scaled_seconds 60)))
while app_running && [ "$SECONDS" -lt "$quit_limit" ]; do
    for _ in $(seq 30); do
        app_running || break
        sleep 0.1
    done
    # The window may go between the look and the key: nothing to fail on.
    if app_running; then
        timeout 10 xdotool windowfocus "$main" 2> /dev/null || true
        timeout 10 xdotool key ctrl+q 2> /dev/null || true
    fi
done
expect_clean_exit_after 1 "Ctrl+Q for 60 s"
no_assertion
echo "window \"$title\", $shown"
