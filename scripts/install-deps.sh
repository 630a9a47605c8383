#!/usr/bin/env bash
# Installs every Debian package the project builds and tests with.
# Idempotent: packages that dpkg reports as installed are skipped, and
# the package lists are only refreshed when something is actually missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  rapidjson-dev libjansson-dev libsqlite3-dev libcurl4-openssl-dev
  libminizip-dev zlib1g-dev libpugixml-dev libpng-dev libcpp-httplib-dev
  libssl-dev libvorbis-dev libogg-dev
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  # A package removed but not purged is still known to dpkg; only this status means installed.
  if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" != "install ok installed" ]; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
