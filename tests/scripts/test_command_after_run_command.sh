#!/usr/bin/env bash
# The README's two commands on one build folder: scripts/run.sh configures it without the tests,
# then scripts/test.sh must still build and run them; and a test command that finds no test at
# all fails instead of reporting success. Both scripts run unchanged on a small stand-in project
# (a copy of the scripts beside it), so that no real build is needed.
# Argument: the project's scripts folder.
set -euo pipefail
scripts="$1"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}

# make_stand_in ROOT WITH_TESTS: a project with the application target (a script that prints
# "started") and, when WITH_TESTS is yes, one passing test when the tests are switched on.
make_stand_in() {
    local root="$1"
    mkdir -p "$root/scripts"
    cp "$scripts/run.sh" "$scripts/test.sh" "$root/scripts/"
    printf '#!/bin/sh\nexit 0\n' > "$root/scripts/install-deps.sh"
    printf '#!/bin/sh\necho started\n' > "$root/app.sh"
    chmod +x "$root/scripts/install-deps.sh" "$root/app.sh"
    local add_test=""
    [ "$2" = yes ] && add_test='add_test(NAME stand_in.passes COMMAND ${CMAKE_COMMAND} -E true)'
    cat > "$root/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.22)
project(stand_in NONE)
option(SVTN_BUILD_TESTS "" ON)
set(artefacts \${CMAKE_BINARY_DIR}/sorvatone_patch_archive_artefacts/RelWithDebInfo)
add_custom_target(sorvatone_patch_archive
    COMMAND \${CMAKE_COMMAND} -E make_directory \${artefacts}
    COMMAND \${CMAKE_COMMAND} -E copy \${CMAKE_SOURCE_DIR}/app.sh \${artefacts}/sorvatone-patch-archive)
add_custom_target(sorvatone-simulator)
add_custom_target(desktop-icons)
if(SVTN_BUILD_TESTS)
    enable_testing()
    $add_test
endif()
CMAKE
}

make_stand_in "$folder/with-tests" yes
timeout 120 "$folder/with-tests/scripts/run.sh" > "$folder/run.txt" 2>&1 || fail "run.sh: $(tail -n 5 "$folder/run.txt")"
grep -q "^started$" "$folder/run.txt" || fail "run.sh did not start the application"
status=0
timeout 120 "$folder/with-tests/scripts/test.sh" > "$folder/test.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "test.sh after run.sh gave status $status: $(tail -n 5 "$folder/test.txt")"
grep -q "100% tests passed, 0 tests failed out of 1" "$folder/test.txt" \
    || fail "test.sh after run.sh did not run the test: $(tail -n 5 "$folder/test.txt")"

make_stand_in "$folder/without-tests" no
status=0
timeout 120 "$folder/without-tests/scripts/test.sh" > "$folder/empty.txt" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "test.sh found no test and still succeeded: $(tail -n 5 "$folder/empty.txt")"
grep -q "No tests were found" "$folder/empty.txt" || fail "test.sh did not say why it failed"
echo "the test command builds and runs the tests, and fails without any"
