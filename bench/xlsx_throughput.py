#!/usr/bin/env python3
"""Throughput of `gosposhlina-duty --csv` over Excel workbooks: read, computed
and written.

Writes a workbook with openpyxl (a library apart from the program's own) of a
management company's register, its texts once as shared strings as Excel
stores them and once inline as openpyxl leaves them: №, debtor, account, a date, the debt as a
number under a currency format (now and then a text as pasted, «45 000,00 ₽»),
the court in the office's words; about one bad row in a hundred. Runs the
program on it with the filing given once (court orders), the answer written as
a workbook, and prints rows per second; then the same rows with a demands
column.

    bench/xlsx_throughput.py BUILD/gosposhlina-duty [ROWS]   (default 100000)
"""
import datetime
import os
import random
import re
import subprocess
import sys
import tempfile
import time
import zipfile

try:
    import openpyxl
except ImportError:
    sys.exit("python3-openpyxl is needed (Debian: apt-get install python3-openpyxl)")

COURTS = ["мировой судья", "Мировой судья", "районный", "общей юрисдикции"]
DEBTORS = ["Иванов Иван Иванович", "Петрова Анна Сергеевна", "Мамедов Руслан Мамед оглы", "ООО «Ромашка»"]


def grouped(number):
    return f"{number:,.0f}".replace(",", " ")


def generate(path, rows, demands, seed=31):
    rng = random.Random(seed)
    wb = openpyxl.Workbook(write_only=True)
    ws = wb.create_sheet("Реестр")
    last = "Требования" if demands else "Сумма долга"
    ws.append(["№", "Должник", "Лицевой счёт", "Период по", last, "Суд"])
    for i in range(1, rows + 1):
        debt = round(10 ** rng.uniform(3, 5.7), 2)
        if rng.random() < 0.01:
            cell = "" if rng.random() < 0.5 else "сорок тысяч"
        elif demands:
            cell = f"приказ={debt:.2f}".replace(".", ",")
        elif rng.random() < 0.1:
            cell = f"{debt:,.2f} ₽".replace(",", " ").replace(".", ",")
        else:
            cell = openpyxl.cell.WriteOnlyCell(ws, value=debt)
            cell.number_format = '#,##0.00 "₽"'
        date = openpyxl.cell.WriteOnlyCell(ws, value=datetime.date(2026, 1 + i % 12, 28))
        date.number_format = "dd.mm.yyyy"
        ws.append([i, rng.choice(DEBTORS), f"{i:07d}", date, cell, rng.choice(COURTS)])
    wb.save(path)


def share_strings(path):
    """openpyxl writes every text inline; Excel keeps them once in a table of
    shared strings, which makes its sheets a third of the size. Rewrites the
    workbook the way Excel would store the same cells."""
    with zipfile.ZipFile(path) as z:
        parts = {name: z.read(name) for name in z.namelist()}
    sheet = "xl/worksheets/sheet1.xml"
    table, index = [], {}

    def shared(match):
        text = match.group(3)
        if text not in index:
            index[text] = len(table)
            table.append(text)
        return b'<c r="%s"%s t="s"><v>%d</v></c>' % (match.group(1), match.group(2), index[text])

    parts[sheet] = re.sub(rb'<c r="([A-Z]+[0-9]+)"([^>]*?) t="inlineStr"><is>(<t[^>]*>.*?</t>)</is></c>', shared, parts[sheet])
    parts["xl/sharedStrings.xml"] = (
        b'<?xml version="1.0" encoding="UTF-8"?>\n<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
        b' count="%d" uniqueCount="%d">' % (len(table), len(table)) + b"".join(b"<si>" + t + b"</si>" for t in table) + b"</sst>")
    parts["xl/_rels/workbook.xml.rels"] = parts["xl/_rels/workbook.xml.rels"].replace(
        b"</Relationships>",
        b'<Relationship Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings"'
        b' Target="sharedStrings.xml" Id="rIdShared"/></Relationships>')
    parts["[Content_Types].xml"] = parts["[Content_Types].xml"].replace(
        b"</Types>", b'<Override PartName="/xl/sharedStrings.xml" '
        b'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>')
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in parts.items():
            z.writestr(name, data)


def run(program, arguments):
    start = time.perf_counter()
    child = subprocess.Popen([program, "--csv"] + arguments, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - start
    return elapsed, usage.ru_utime + usage.ru_stime, usage.ru_maxrss, os.waitstatus_to_exitcode(status)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    program = sys.argv[1]
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 100_000
    with tempfile.TemporaryDirectory() as work:
        for name, demands, excel in (("amount, shared strings", False, True), ("amount, inline strings", False, False),
                                     ("demands, shared strings", True, True)):
            path = os.path.join(work, "in.xlsx")
            generate(path, rows, demands)
            if excel:
                share_strings(path)
            out = os.path.join(work, "out.xlsx")
            arguments = ["--input", path, "--output", out, "--payer", "организация"]
            if not demands:
                arguments += ["--filing", "приказ"]
            best = cpu = None
            for _ in range(3):
                elapsed, used, rss, code = run(program, arguments)
                if code not in (0, 1):
                    sys.exit(f"{program} --csv exited with {code}")
                best = min(best or elapsed, elapsed)
                cpu = min(cpu or used, used)
            print(f"{grouped(rows):>9} rows, {name:<24} ({os.path.getsize(path) / 1e6:.1f} MB in, "
                  f"{os.path.getsize(out) / 1e6:.1f} MB out): best of 3 {best:.3f} s, {grouped(rows / best)} rows/s; "
                  f"CPU {cpu:.3f} s, {grouped(rows / cpu)} rows/s; peak RSS {rss} kB")


if __name__ == "__main__":
    main()
