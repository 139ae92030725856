#!/usr/bin/env bash
# Makes the workbooks of the import tests as LibreOffice saves them: a year of monthly
# withdrawals with date cells shown as "MMM JJ", a hidden column of notes and an old June row that
# is hidden. Needs Debian's libreoffice-calc. Usage: tests/data/import/make-workbooks.sh
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rows=""
for month in 01 02 03 04 05 06 07 08 09 10 11 12; do
    value="$((1000 + 10#$month)).45"
    rows+="<table:table-row><table:table-cell table:style-name=\"datum\" office:value-type=\"date\" office:date-value=\"2026-$month-01\"/><table:table-cell office:value-type=\"string\"><text:p>geschätzt</text:p></table:table-cell><table:table-cell office:value-type=\"float\" office:value=\"$value\"/></table:table-row>"
    if [ "$month" = 06 ]; then
        # last year's June, hidden instead of deleted
        rows+="<table:table-row table:visibility=\"collapse\"><table:table-cell table:style-name=\"datum\" office:value-type=\"date\" office:date-value=\"2026-06-01\"/><table:table-cell office:value-type=\"string\"><text:p>alt</text:p></table:table-cell><table:table-cell office:value-type=\"float\" office:value=\"9999\"/></table:table-row>"
    fi
done

cat > "$work/monate.fods" <<FODS
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
  xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
  xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
  xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
  xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
  xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
  office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:styles>
  <number:date-style style:name="MMMJJ" number:language="de" number:country="DE">
   <number:month number:textual="true"/><number:text> </number:text><number:year/>
  </number:date-style>
 </office:styles>
 <office:automatic-styles>
  <style:style style:name="datum" style:family="table-cell" style:data-style-name="MMMJJ"/>
 </office:automatic-styles>
 <office:body><office:spreadsheet>
  <table:table table:name="Entnahmen">
   <table:table-column/>
   <table:table-column table:visibility="collapse"/>
   <table:table-column/>
   <table:table-row><table:table-cell office:value-type="string"><text:p>Monat</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>Bemerkung</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>Entnahme</text:p></table:table-cell></table:table-row>
   $rows
  </table:table>
 </office:spreadsheet></office:body>
</office:document>
FODS

for format in xlsx ods; do
    soffice --headless -env:UserInstallation="file://$work/profile" --convert-to "$format" \
        --outdir "$work" "$work/monate.fods" >/dev/null
    cp "$work/monate.$format" "monate.$format"
done
