#!/usr/bin/env bash
# Installs the Debian packages that building, testing and benchmarking tillhost need.
# Fast when everything is already there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev qt6-serialport-dev qt6-svg-dev
  libsqlite3-dev sqlite3 zlib1g-dev libxlsxwriter-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core poppler-utils dbus-daemon tzdata
  # a virtual display under each window manager checked (scripts/with-window-manager.sh), and the tests' X tools
  xvfb openbox icewm xdotool x11-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "Missing packages: ${missing[*]}; install them as root (scripts/install-deps.sh) and run again." >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
