#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
packages=(cmake g++ make pkg-config juce-modules-source libgtest-dev libgmock-dev libbenchmark-dev
          libasound2-dev libpugixml-dev xvfb xauth xdotool fonts-dejavu-core zip unzip libxml2-utils python3
          imagemagick x11-utils desktop-file-utils xdg-utils shared-mime-info libfile-mimeinfo-perl
          zlib1g-dev xclip)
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
