#!/usr/bin/env bash
# Installs the Debian packages the project needs, and nothing when they are all present.
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libpng-dev
          libjpeg62-turbo-dev libcairo2-dev nlohmann-json3-dev libcurl4-openssl-dev
          libssl-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core clang-format
          libcpp-httplib-dev libdbus-1-dev dbus)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "installing: ${missing[*]}" >&2
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
