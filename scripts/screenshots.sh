#!/usr/bin/env bash
# Builds the screenshot program and renders the windows offscreen into a folder
# (default docs/): input_page1.png ... input_page3.png, then sample_loads.png,
# result_window.png, check_dialog.png and calculation_sheet.png of a sample calculation, and
# check_combinations.png and calculation_sheet_combinations.png of it under load combinations.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/docs}"
build="${BUILD_DIR:-$root/build-shots}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBEAM_BUILD_UI=ON -DBEAM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target screenshots -j2
QT_QPA_PLATFORM=offscreen "$build/scripts/screenshots" "$out"
