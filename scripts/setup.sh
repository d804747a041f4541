#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing.
set -euo pipefail

packages=(g++ cmake make libgtest-dev libbenchmark-dev qt6-base-dev qt6-svg-dev poppler-utils
          # the builds of `make` (Ninja: its log keeps each file's time)
          ninja-build
          # the batch's .xlsx and .ods input
          libzip-dev
          fonts-ipafont-gothic clang libclang-rt-14-dev
          # Qt's own dialogs and texts in Japanese
          qt6-translations-l10n
          # the workbook output (.xlsx), and a spreadsheet that reads it back in the tests
          pkg-config libxlsxwriter-dev libreoffice-calc-nogui
          # the package and its checks
          dpkg-dev file desktop-file-utils appstream man-db lintian
          # the start-up benchmark under X
          xvfb xauth)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
