#!/usr/bin/env bash
# Remakes the fixtures of names that a workbook codes, in tests/batch/fixtures, by LibreOffice
# Calc (libreoffice-calc-nogui): coded_names_calc.xlsx, a table of beams whose names hold
# controls, runs of "_xHHHH_" and characters beyond 16 bits, typed as CSV and saved by Calc;
# coded_names_calc.csv, that workbook as Calc reads it back. Run it once and commit what it
# makes.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/tests/batch/fixtures"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

beam=3000,pin,43740000,90000,uniform,100
{
    printf 'name,span,support,I,E,type1,w1\n'
    printf 'B1_x0041_居間,%s\n' "$beam"
    printf '_x005F_,%s\n' "$beam"
    printf '_x005F_x0041_,%s\n' "$beam"
    printf '"B\033]0;evil\007x",%s\n' "$beam"
    printf '𠮷野家,%s\n' "$beam"
    printf '_xD842__xDFB7_,%s\n' "$beam"
    printf '"two\nlines",%s\n' "$beam"
    printf '"refused\033[2J",x,pin,43740000,90000,uniform,100\n'
} >"$work/coded_names_calc.csv"

# Calc keeps its settings in a profile of its own, out of the user's; it reads the CSV as
# UTF-8, comma separated, quoted by '"'.
profile="-env:UserInstallation=file://$work/profile"
soffice "$profile" --headless --infilter=CSV:44,34,76,1 --convert-to xlsx --outdir "$out" \
    "$work/coded_names_calc.csv" >/dev/null
soffice "$profile" --headless --convert-to "csv:Text - txt - csv (StarCalc):44,34,76" \
    --outdir "$out" "$out/coded_names_calc.xlsx" >/dev/null
