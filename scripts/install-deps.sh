#!/usr/bin/env bash
# Installs the Debian packages that are missing: with "application", those the build of the
# application and its install step need; without, also those of the tests and benchmarks.
# "--list [application]" prints the packages instead, one a line.
set -euo pipefail
application=(cmake g++ make patch pkg-config juce-modules-source libasound2-dev libpugixml-dev zlib1g-dev
             fonts-dejavu-core desktop-file-utils shared-mime-info libacl1-dev)
tests=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool zip unzip libxml2-utils python3
       imagemagick x11-utils xdg-utils libfile-mimeinfo-perl xclip openbox fonts-ipafont-gothic)
list=no
if [ "${1:-}" = --list ]; then
    list=yes
    shift
fi
case "${1:-}" in
    application) packages=("${application[@]}") ;;
    "") packages=("${application[@]}" "${tests[@]}") ;;
    *) echo "usage: $0 [--list] [application]" >&2; exit 2 ;;
esac
if [ "$list" = yes ]; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
