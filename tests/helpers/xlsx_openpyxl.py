#!/usr/bin/env python3
"""Workbooks made and read by openpyxl, a library apart from the program's own,
for the workbook tests.

  xlsx_openpyxl.py write-sample OUT.xlsx   a workbook with every kind of cell
  xlsx_openpyxl.py write-json IN.json OUT.xlsx   sheets of cells from JSON:
      {"sheets": [{"name": ..., "rows": [[cell, ...], ...], "formats": {"B": "..."}}],
       "epoch1904": false, "shared": ["Лист!A2", ...], "rich": ["Лист!A3"]}
      a cell: null, a string, a number, true/false, or {"date": "YYYY-MM-DD[THH:MM:SS]"}
  xlsx_openpyxl.py dump IN.xlsx [SHEET]   every cell as JSON lines:
      {"sheet": ..., "sheets": [...]} then [row, column, type, value] per cell
"""
import datetime
import html
import json
import re
import sys
import zipfile
from xml.sax.saxutils import escape

import openpyxl
from openpyxl.utils import get_column_letter
from openpyxl.utils.datetime import CALENDAR_MAC_1904


def cell_value(value):
    if isinstance(value, dict) and "date" in value:
        text = value["date"]
        return datetime.datetime.fromisoformat(text) if "T" in text else datetime.date.fromisoformat(text)
    return value


def shared_strings(path, cells, rich):
    """openpyxl writes every text inline: the named cells become shared strings,
    as Excel writes them; those in `rich` also in runs of several formats, with
    a phonetic run a reader must leave out."""
    if not cells and not rich:
        return
    with zipfile.ZipFile(path) as z:
        parts = {name: z.read(name) for name in z.namelist()}
    book = parts["xl/workbook.xml"].decode()
    names = re.findall(r'<sheet [^>]*name="([^"]+)"', book)
    items = []
    for ref in list(cells) + list(rich):
        sheet, coordinate = ref.rsplit("!", 1)
        part = "xl/worksheets/sheet%d.xml" % (names.index(sheet) + 1)
        xml = parts[part]
        found = re.search(rb'<c r="%s"([^>]*) t="inlineStr"([^>]*)><is>(.*?)</is></c>' % coordinate.encode(), xml, re.S)
        assert found, ref
        inner = found.group(3)
        if ref in rich:
            chars = html.unescape(re.search(rb"<t[^>]*>(.*?)</t>", inner, re.S).group(1).decode())
            half = len(chars) // 2
            inner = (b'<r><t>%s</t></r><r><rPr><b/></rPr><t xml:space="preserve">%s</t></r>'
                     b'<rPh sb="0" eb="1"><t>PHONETIC</t></rPh>') % (
                escape(chars[:half]).encode(), escape(chars[half:]).encode())
        xml = xml[:found.start()] + b'<c r="%s"%s t="s"%s><v>%d</v></c>' % (
            coordinate.encode(), found.group(1), found.group(2), len(items)) + xml[found.end():]
        items.append(b"<si>" + inner + b"</si>")
        parts[part] = xml
    parts["xl/sharedStrings.xml"] = (
        b'<?xml version="1.0" encoding="UTF-8"?>\n<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
        b' uniqueCount="%d">' % len(items) + b"".join(items) + b"</sst>")
    parts["xl/_rels/workbook.xml.rels"] = parts["xl/_rels/workbook.xml.rels"].replace(
        b"</Relationships>",
        b'<Relationship Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings"'
        b' Target="sharedStrings.xml" Id="rIdShared"/></Relationships>')
    parts["[Content_Types].xml"] = parts["[Content_Types].xml"].replace(
        b"</Types>",
        b'<Override PartName="/xl/sharedStrings.xml" '
        b'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>')
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in parts.items():
            z.writestr(name, data)


def write_json(layout_path, out):
    with open(layout_path, encoding="utf-8") as f:
        layout = json.load(f)
    wb = openpyxl.Workbook()
    if layout.get("epoch1904"):
        wb.epoch = CALENDAR_MAC_1904
    wb.remove(wb.active)
    for sheet in layout["sheets"]:
        ws = wb.create_sheet(sheet["name"])
        for r, row in enumerate(sheet["rows"], start=1):
            for c, value in enumerate(row, start=1):
                if value is None:
                    continue
                cell = ws.cell(row=r, column=c, value=cell_value(value))
                letter = get_column_letter(c)
                if letter in sheet.get("formats", {}) and r > 1:
                    cell.number_format = sheet["formats"][letter]
    wb.save(out)
    shared_strings(out, layout.get("shared", []), layout.get("rich", []))


def dump(path, sheet=None):
    wb = openpyxl.load_workbook(path)
    ws = wb[sheet] if sheet else wb.worksheets[0]
    print(json.dumps({"sheet": ws.title, "sheets": wb.sheetnames, "epoch1904": wb.epoch == CALENDAR_MAC_1904},
                     ensure_ascii=False))
    for row in ws.iter_rows():
        for cell in row:
            value = cell.value
            if value is None:
                continue
            if isinstance(value, (datetime.datetime, datetime.date)):
                kind, value = "date", value.isoformat()
            elif isinstance(value, bool):
                kind = "bool"
            elif isinstance(value, (int, float)):
                kind = "number"
            else:
                kind = "text"
            print(json.dumps([cell.row, cell.column, kind, value], ensure_ascii=False))


if __name__ == "__main__":
    if sys.argv[1] == "write-json":
        write_json(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "dump":
        dump(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else None)
    else:
        sys.exit("unknown command " + sys.argv[1])
