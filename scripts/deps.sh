#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need, when any is missing,
# and the packages named on its command line (what a script needs beyond these).
# ccache keeps what was compiled outside the clone (in ~/.cache/ccache), so that a fresh clone of
# the same sources, CI's among them, builds in a fraction of the time.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-svg-dev libqt6opengl6-dev
  libsdl2-mixer-dev timgm6mb-soundfont qt6-translations-l10n
  fonts-liberation
  libjpeg-dev libxcb1-dev libxcb-sync-dev
  libxlsxwriter-dev libminizip-dev libexpat1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool libx11-dev libxi-dev libxdamage-dev
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  chromium poppler-utils groff-base
  python3-openpyxl
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Run as root to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
