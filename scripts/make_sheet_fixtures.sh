#!/usr/bin/env bash
# Remakes the spreadsheet fixtures of tests/batch/fixtures with LibreOffice Calc
# (libreoffice-calc-nogui): each beams*.csv there saved as .xlsx and .ods as Calc saves them,
# a workbook of a sheet for each floor (floors.fods: a cover sheet, a hidden sheet, a hidden
# row, headings between groups of beams) saved as .xlsx and .ods, and a workbook with what Calc
# does not write: a formula, a merged title cell, an inline string, a phonetic guide, a second
# sheet. Run it once and commit what it makes.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/tests/batch/fixtures"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Calc keeps its settings in a profile of its own, out of the user's.
profile="-env:UserInstallation=file://$work/profile"

convert() { # csv format
    soffice "$profile" --headless --infilter="Text - txt - csv (StarCalc):44,34,76,1" \
        --convert-to "$2" --outdir "$out" "$1" >/dev/null
}

for csv in "$out"/beams*.csv; do
    convert "$csv" xlsx
    convert "$csv" ods
done
for format in xlsx ods; do
    soffice "$profile" --headless --convert-to "$format" --outdir "$out" "$out/floors.fods" \
        >/dev/null
done

# A title over merged cells, a formula with its result, an inline string, shared strings with
# a phonetic guide, an empty cell between values, and a second sheet to pick by name.
book="$work/book"
mkdir -p "$book/_rels" "$book/xl/_rels" "$book/xl/worksheets"
cat >"$book/[Content_Types].xml" <<'XML'
<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>
XML
cat >"$book/_rels/.rels" <<'XML'
<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>
XML
cat >"$book/xl/workbook.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="一覧" sheetId="1" r:id="rId1"/><sheet name="梁" sheetId="2" r:id="rId2"/></sheets></workbook>
XML
cat >"$book/xl/_rels/workbook.xml.rels" <<'XML'
<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>
XML
cat >"$book/xl/sharedStrings.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="9" uniqueCount="9"><si><t>梁計算リスト　2026年12月</t></si><si><t>name</t></si><si><t>span</t></si><si><t>support</t></si><si><t>I</t></si><si><t>E</t></si><si><t>type1</t></si><si><r><t>大</t></r><r><rPr><b/></rPr><t>梁</t></r><rPh sb="0" eb="1"><t>オオ</t></rPh><phoneticPr fontId="1"/></si><si><t>uniform</t></si></sst>
XML
cat >"$book/xl/worksheets/sheet1.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData></worksheet>
XML
cat >"$book/xl/worksheets/sheet2.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1:I4"/><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"/><c r="C1"/></row><row r="3"><c r="A3" t="s"><v>1</v></c><c r="B3" t="s"><v>2</v></c><c r="C3" t="s"><v>3</v></c><c r="D3" t="s"><v>4</v></c><c r="E3" t="s"><v>5</v></c><c r="F3" t="s"><v>6</v></c><c r="G3" t="inlineStr"><is><t>w1</t></is></c></row><row r="4"><c r="A4" t="s"><v>7</v></c><c r="B4"><f>1820*2</f><v>3640</v></c><c r="C4" t="inlineStr"><is><t>pin</t></is></c><c r="D4"><v>43740000.000000007</v></c><c r="E4"><v>9.0E4</v></c><c r="F4" t="s"><v>8</v></c><c r="G4"><f>B4/36.4</f><v>100.00000000000001</v></c></row><row r="5"><c r="B5"/></row><row r="6"><c r="A6" t="str"><f>"小"&amp;"梁"</f><v>小梁</v></c><c r="B6"><v>3000</v></c><c r="C6" t="inlineStr"><is><t>pin</t></is></c><c r="D6"><v>43740000</v></c><c r="E6"><v>90000</v></c><c r="G6"><v>100</v></c></row></sheetData><mergeCells count="1"><mergeCell ref="A1:G1"/></mergeCells></worksheet>
XML
rm -f "$out/handmade.xlsx"
(cd "$book" && zip -q -X -r "$out/handmade.xlsx" '[Content_Types].xml' _rels xl)
# The same workbook as Calc saves it as .ods: merged cells covered, the formula kept.
soffice "$profile" --headless --convert-to ods --outdir "$out" "$out/handmade.xlsx" >/dev/null

# Formulas that fail, as Calc computes and saves them in .ods and .xlsx: each row of beams has
# one error cell, in a beam column, a check column or a remark.
s() { printf '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' "$1"; }
n() { printf '<table:table-cell office:value-type="float" office:value="%s"/>' "$1"; }
f() { printf '<table:table-cell table:formula="of:=%s"/>' "$1"; }
o() { printf '<table:table-cell/>'; }
row() { printf '<table:table-row>%s</table:table-row>\n' "$(printf '%s' "$@")"; }
# name span support I E type1 w1 type2 w2 remark section B H fb fs n limit_mm creep, with
# cell $2 (from 0) made the formula $3.
beam() {
    local cells=("$(s "$1")" "$(n 3000)" "$(s pin)" "$(o)" "$(n 90000)" "$(s uniform)"
        "$(n 100)" "$(o)" "$(o)" "$(s memo)" "$(s rect)" "$(n 90)" "$(n 180)" "$(n 9)"
        "$(n 0.9)" "$(o)" "$(o)" "$(n 2)")
    [ -n "${2:-}" ] && cells[$2]=$(f "$3")
    row "${cells[@]}"
}
{
    cat <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet"><office:body><office:spreadsheet><table:table table:name="梁">
XML
    headings=()
    for h in name span support I E type1 w1 type2 w2 備考 section B H fb fs n limit_mm creep; do
        headings+=("$(s "$h")")
    done
    row "${headings[@]}"
    beam ok
    beam type2 7 'VLOOKUP(&quot;x&quot;;[.A1:.B1];2;0)'
    beam creep 17 'NA()'
    beam n 15 '1/0'
    beam limit_mm 16 '&quot;a&quot;+1'
    beam fb 13 'SQRT(-1)'
    beam I 3 '1/0'
    beam span 1 'NA()'
    beam remark 9 '1/0'
    beam name 0 'NA()'
    echo '</table:table></office:spreadsheet></office:body></office:document>'
} >"$work/formula_errors.fods"
soffice "$profile" --headless --convert-to ods --outdir "$out" "$work/formula_errors.fods" >/dev/null
soffice "$profile" --headless --convert-to xlsx --outdir "$out" "$work/formula_errors.fods" >/dev/null
