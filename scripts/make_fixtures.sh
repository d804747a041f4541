#!/bin/sh
# Makes the batch's spreadsheet fixtures from tests/batch/fixtures/beams.fods with LibreOffice
# Calc, as a user saves a sheet: "cell contents as shown" (grouping commas, decimals).
#   beams_calc.csv      CSV, comma, UTF-8
#   beams_unicode.txt   tabs, UTF-16 with its BOM (as Excel's "Unicode text")
# Run it again after changing beams.fods, and commit what it writes.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
fixtures="$here/tests/batch/fixtures"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Field separator, text delimiter, character set, first line, cell formats, language,
# quoted as text, special numbers, contents as shown.
convert() { # suffix, options, target
    soffice -env:UserInstallation="file://$work/profile" --headless \
        --convert-to "$1:Text - txt - csv (StarCalc):$2" --outdir "$work" \
        "$fixtures/beams.fods" >/dev/null
    mv "$work/beams.$1" "$fixtures/$3"
}
convert csv 44,34,76,1,,0,false,true,true beams_calc.csv
convert txt 9,34,65535,1,,0,false,true,true beams_unicode.txt
