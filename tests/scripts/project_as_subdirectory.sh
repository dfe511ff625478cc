#!/usr/bin/env bash
# Another CMake project takes this one in with add_subdirectory: it configures, and no target
# looks for the project's own files in the outer project's folder.
# Argument: the project's source folder.
set -euo pipefail
source_dir="$1"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}

cat > "$folder/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.22)
project(outer LANGUAGES C CXX)
add_subdirectory("$source_dir" sorvatone)
CMAKE
timeout 240 cmake -S "$folder" -B "$folder/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$folder/configure.txt" 2>&1 \
    || fail "configure: $(grep -A3 'CMake Error' "$folder/configure.txt" | head -n 20)"
! grep -q "CMake Error" "$folder/configure.txt" || fail "$(grep -A3 'CMake Error' "$folder/configure.txt" | head -n 20)"

# Include folders that name the outer project's own folder point at nothing of this project.
outer_includes="$(grep -rhoE --include=flags.make -- "-I$folder( |\$)" "$folder/build" || true)"
[ -z "$outer_includes" ] || fail "a target includes the outer project's folder"
[ -f "$folder/build/sorvatone/tools/Makefile" ] || fail "the tools were not configured"
echo "the project configures inside another one"
