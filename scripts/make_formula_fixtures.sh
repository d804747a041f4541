#!/usr/bin/env bash
# Remakes the fixtures of formula cells in tests/batch/fixtures as real writers store them:
# formulas_openpyxl.xlsx by openpyxl (python3-openpyxl), which stores formulas without their
# results; formulas_calc.ods and .xlsx by LibreOffice Calc (libreoffice-calc-nogui), which
# stores a formula's empty text as a value. Run it once and commit what it makes.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/tests/batch/fixtures"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A steel beam of 6 m under 1,000 kgf/m and 3,000 kgf at mid-span; each row but the first has
# one formula in place of a typed cell.
/usr/bin/python3 - "$out/formulas_openpyxl.xlsx" <<'PY'
import sys
import openpyxl

header = ["name", "project", "span", "support", "I", "E", "type1", "w1", "type2", "a2", "w2",
          "section", "material", "duration", "lb", "limit_mm", "creep"]
beam = ["G1", "倉庫棟", 6000, "pin", None, 2050000, "uniform", 1000, "point", 3000, 3000,
        "H-200×100×5.5×8", "SS400", "長期", 4000, None, None]
formulas = {"type2": '="point"', "lb": "=2*2000", "name": '="G1"', "project": '="倉庫棟"',
            "creep": "=1+1", "limit_mm": "=10+10"}
book = openpyxl.Workbook()
sheet = book.active
sheet.append(header)
sheet.append(beam)
for column, formula in formulas.items():
    row = list(beam)
    row[header.index(column)] = formula
    sheet.append(row)
book.save(sys.argv[1])
PY

# The same beam in Calc, its point load's type and its name formulas whose result is an
# empty text: the load is off, the name blank.
cat >"$work/formulas_calc.fods" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet"><office:body><office:spreadsheet><table:table table:name="梁">
<table:table-row><table:table-cell office:value-type="string"><text:p>name</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>span</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>support</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>I</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>E</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>type1</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>w1</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>type2</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>a2</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>w2</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>G1</text:p></table:table-cell><table:table-cell office:value-type="float" office:value="6000"/><table:table-cell office:value-type="string"><text:p>pin</text:p></table:table-cell><table:table-cell office:value-type="float" office:value="16000000"/><table:table-cell office:value-type="float" office:value="2050000"/><table:table-cell office:value-type="string"><text:p>uniform</text:p></table:table-cell><table:table-cell office:value-type="float" office:value="1000"/><table:table-cell table:formula="of:=IF([.J2]&gt;0;&quot;&quot;;&quot;point&quot;)"/><table:table-cell office:value-type="float" office:value="3000"/><table:table-cell office:value-type="float" office:value="3000"/></table:table-row>
<table:table-row><table:table-cell table:formula="of:=&quot;&quot;"/><table:table-cell office:value-type="float" office:value="6000"/><table:table-cell office:value-type="string"><text:p>pin</text:p></table:table-cell><table:table-cell office:value-type="float" office:value="16000000"/><table:table-cell office:value-type="float" office:value="2050000"/><table:table-cell office:value-type="string"><text:p>uniform</text:p></table:table-cell><table:table-cell office:value-type="float" office:value="1000"/><table:table-cell table:formula="of:=IF([.J3]&gt;0;&quot;point&quot;;&quot;&quot;)"/><table:table-cell office:value-type="float" office:value="3000"/><table:table-cell office:value-type="float" office:value="3000"/></table:table-row>
</table:table></office:spreadsheet></office:body></office:document>
XML
# Calc keeps its settings in a profile of its own, out of the user's.
profile="-env:UserInstallation=file://$work/profile"
for format in ods xlsx; do
    soffice "$profile" --headless --convert-to "$format" --outdir "$out" \
        "$work/formulas_calc.fods" >/dev/null
done
