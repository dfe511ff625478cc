#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh" application
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSVTN_BUILD_TESTS=OFF
# What "cmake --install" puts in place is built too, so that the install step can follow.
cmake --build "$build" -j "$(nproc)" --target sorvatone_patch_archive sorvatone-simulator desktop-icons
exec "$build/sorvatone_patch_archive_artefacts/RelWithDebInfo/sorvatone-patch-archive" "$@"
