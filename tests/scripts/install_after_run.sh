#!/usr/bin/env bash
# The README's run step, then its install step, on a clean copy of the project (its tracked
# files and nothing else): scripts/run.sh builds and starts the application, and then
# "cmake --install build --prefix ~/.local" works. The launcher entry names the installed program
# by its absolute path (~/.local/bin is not on PATH before the next login), passes the desktop's
# check, and the README's removal command takes every installed file away again. So that this
# does not build the project a second time, the copy's build folder starts from the compiled
# objects of the build that runs this test (not the programs and icons that the install step
# puts in place): run.sh links and draws those itself, and builds whatever it finds out of date.
# run.sh asks only for the packages of the application.
# Argument: the application (in its build folder).
set -euo pipefail
app="$1"
simulator=""
source "$(dirname "$0")/instrument_session.sh"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
built="$(cd "$(dirname "$app")/../.." && pwd)"
[ -f "$built/CMakeCache.txt" ] || fail "no build folder around $app"

clone="$session/clone"
mkdir -p "$clone"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard \
    | (cd "$source_dir" && tar --null -T - -cf -) | tar -xf - -C "$clone"
[ -f "$clone/scripts/run.sh" ] && [ ! -e "$clone/build" ] || fail "the copy is not a clean one"

# The packages are the machine's business here: the copy's installer only says what it was asked.
cat > "$clone/scripts/install-deps.sh" <<'STUB'
#!/bin/sh
echo "$@" > "$(dirname "$0")/../install-deps.asked"
STUB
app_only="$("$source_dir/scripts/install-deps.sh" --list application)"
for test_only in libgtest-dev xvfb xdotool imagemagick xclip; do
    ! grep -qx "$test_only" <<< "$app_only" || fail "the application's packages include $test_only"
done

# The configure step of run.sh, then the compiled objects (not the build system's own files, nor
# what is installed) with one time stamp newer than it.
timeout 300 cmake -S "$clone" -B "$clone/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSVTN_BUILD_TESTS=OFF \
    > "$session/configure.txt" 2>&1 || fail "configure: $(tail -n 5 "$session/configure.txt")"
(cd "$built" && find . \( -path ./tests -o -path ./Testing -o -path ./packaging/entry -o -path ./packaging/icons \
    -o -path ./sorvatone_patch_archive_artefacts/RelWithDebInfo/sorvatone-patch-archive -o -path ./tools/sorvatone-simulator \
    -o -path ./packaging/desktop-icon-generator \) -prune -o -type f \
    ! -name Makefile ! -name '*.cmake' ! -name CMakeCache.txt ! -name 'install_manifest*.txt' \
    \( ! -path '*/CMakeFiles/*' -o -name '*.o' \) -print0) > "$session/seed.list"
(cd "$built" && tar --null -T "$session/seed.list" -cf -) | tar -xf - -C "$clone/build"
stamp="$(date -d '+2 seconds' '+%Y-%m-%d %H:%M:%S')"
(cd "$clone/build" && xargs -0 touch -d "$stamp" < "$session/seed.list")
until [ "$(date '+%Y-%m-%d %H:%M:%S')" \> "$stamp" ]; do sleep 0.1; done

# The run step as the README gives it; it ends in the application, which is closed like a user's.
write_quiet_preferences "$session/home"
hold_window_manager_atoms
start=$SECONDS
(cd "$clone" && exec env -u XDG_CONFIG_HOME HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" \
    SVTN_MIDI_BACKEND=virtual timeout 600 scripts/run.sh) > "$app_output" 2>&1 &
app_pid=$!
title="sorvatone Patch Archive - Untitled"
wait_until 300 "main window of the run step" has_window "$title"
echo "run step: the window after $((SECONDS - start)) s"
rebuilt="$(grep -c 'Building CXX' "$app_output" || true)"
echo "run step: $rebuilt sources compiled"
[ "$(cat "$clone/install-deps.asked")" = application ] || fail "run.sh asked for: $(cat "$clone/install-deps.asked")"
close_until_exit "$title" 60

# The install step as the README gives it.
prefix="$session/home/.local"
(cd "$clone" && HOME="$session/home" timeout 300 cmake --install build --prefix "$prefix") > "$session/install.txt" 2>&1 \
    || fail "the install step: $(tail -n 5 "$session/install.txt")"
for program in sorvatone-patch-archive sorvatone-simulator; do
    [ -x "$prefix/bin/$program" ] || fail "$program was not installed"
done
entry="$prefix/share/applications/sorvatone-patch-archive.desktop"
exec_line="$(grep '^Exec=' "$entry")"
echo "installed entry: $exec_line"
[ "$exec_line" = "Exec=$prefix/bin/sorvatone-patch-archive %F" ] || fail "the entry does not start the installed program"
validation="$(desktop-file-validate "$entry" 2>&1)" || fail "desktop-file-validate: $validation"
[ -z "$validation" ] || fail "desktop-file-validate: $validation"
grep -qx 'StartupWMClass=sorvatone-patch-archive' "$entry" || fail "the entry lost its window class"
[ -f "$prefix/share/icons/hicolor/48x48/apps/sorvatone-patch-archive.png" ] || fail "no icon"
[ -f "$prefix/share/mime/packages/sorvatone-patch-archive.xml" ] || fail "no file kinds"
[ "$("$prefix/bin/sorvatone-patch-archive" --version)" = "$("$app" --version)" ] || fail "the installed program does not answer"

# A prefix with a blank and a quote: the entry quotes the path by the desktop's rules.
odd="$session/odd \"place\""
(cd "$clone" && timeout 300 cmake --install build --prefix "$odd") > "$session/odd.txt" 2>&1 \
    || fail "install into an odd prefix: $(tail -n 5 "$session/odd.txt")"
odd_entry="$odd/share/applications/sorvatone-patch-archive.desktop"
validation="$(desktop-file-validate "$odd_entry" 2>&1)" || fail "desktop-file-validate (odd prefix): $validation"
expected='Exec="'"$session"'/odd \\"place\\"/bin/sorvatone-patch-archive" %F'
[ "$(grep '^Exec=' "$odd_entry")" = "$expected" ] || fail "odd prefix: $(grep '^Exec=' "$odd_entry")"

# The README's removal command takes every installed file away.
removal="$(grep -E '^    xargs .*install_manifest\.txt' "$source_dir/README.md" | head -n 1 | sed 's/^    //')"
[ -n "$removal" ] || fail "the README gives no removal command"
manifest="$clone/build/install_manifest.txt"
cp "$manifest" "$session/installed.txt"
# The odd prefix was installed last; the manifest lists that install's files. Install to ~/.local
# again so that the removal is tried on the README's prefix.
(cd "$clone" && timeout 300 cmake --install build --prefix "$prefix") > "$session/install.txt" 2>&1
cp "$manifest" "$session/installed.txt"
(cd "$clone" && HOME="$session/home" bash -c "$removal") || fail "the removal command failed: $removal"
while IFS= read -r file; do
    [ ! -e "$file" ] || fail "still there after the removal: $file"
done < "$session/installed.txt"
echo "installed $(wc -l < "$session/installed.txt") files under ~/.local and removed them again"
