#!/usr/bin/env python3
"""Writes the seed corpora under tests/fuzz/corpus from the cases the unit tests
already use (settings fixtures, amount rule tables, display table). Run it again
after changing it; the fuzzers only ever add to their working copies."""
import hashlib
import os
import struct
import sys
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
BOM8, BOM16LE, BOM16BE = b"\xef\xbb\xbf", b"\xff\xfe", b"\xfe\xff"


def u16le(s):
    return s.encode("utf-16-le", "surrogatepass")


def u16be(s):
    return s.encode("utf-16-be", "surrogatepass")


SETTINGS = [
    b"",
    BOM8,
    BOM16BE,
    BOM8 + b"[FeeCalculator]\nStorePrice=1\n\n",
    BOM8 + b"[FeeCalculator]\nDefaultCourt=0\nDefaultInstance=0\nDefaultDrawee=1\nDefaultOrder=0\nStorePrice=1\nAmount1=250000\n\n",
    BOM8 + b"[FeeCalculator]\nStorePrice=1\nAmount1=3000\nAmount21=40\nAmount22=50\nDefaultCourt=1\n\n",
    b"[feecalculator]\r\nstoreprice = 1\r\n",
    b"[S]\na=1\nA=2\n",
    b"[S]\na=1\n[s]\na=2\nb=3\n",
    b"top=1\n; note\n\n[S]\n  ;x=1\na=1\n\n\n[Other]\n\t\nk=v\n",
    b"[S]\ra=1\r\r\nb=2\n\rc=3",
    b"[S]\na=1\nb=2\x00\nc=3\n",
    b"\t [ S \x01]\x1f\n \x0b a \t=\t x y \x7f\n b=\xc2\xa0v\n",
    b"[S]\n StorePrice \n[x\nx]\n[T]\n",
    b"[S]\na = b = c\n=v\nk=\n",
    b"[]\na=1\n[ ]\nb=2\n",
    BOM8 + "[Раздел]\nКлюч=значение\n".encode(),
    BOM16LE + u16le("[S]\r\nk=значение\r\n"),
    BOM16BE + u16be("[FeeCalculator]\nStorePrice=1\nAmount1=5\n"),
    BOM16LE + u16le("[FeeCalculator]\nA=") + b"\x00\xd8\x00\xdc\x00\xdc",
    BOM16LE + u16le("[FeeCalculator]\nA=б")[:-1],
    BOM8 + BOM8 + b"[S]\na=1\n",
    b"[FeeCalculator]\nA=\xc3\x28\xf0\x90\x28\xbc\xff\n",
    b"[FeeCalculator\n[FeeCalculator]\nDefaultCourt=1e999\nDefaultInstance=$1FFFFFFFF\n"
    b"DefaultDrawee=--1\nDefaultOrder=yes\nStorePrice=0x\n",
    b"[FeeCalculator]\nDefaultInstance= 2 \nDefaultCourt=0x1\nDefaultDrawee=$10\nDefaultOrder=2a\n"
    b"StorePrice=-2147483648\nAmount1=2147483648\n",
    b"[FeeCalculator]\nDefaultInstance=65537\nDefaultCourt=65535\nDefaultDrawee=-X7FFFFFFF\n",
]

AMOUNTS = [
    "12a", "a12", "1 000", "12.5.7", "..5", "-5", "1,5", "abc", "12.50", "", ".", ".5", "12.",
    "١٢٣", "１２x3", "руб 150 коп", "\ud80042", "1e5", "000100000.5", "20000.01", "0.1",
    "9" * 400, "1" * 4900, "0." + "0" * 500 + "1", "5" * 5000, "1" + "0" * 4933, "9" * 4933,
    "1." + "0" * 4933, "100000", "100000.01", "1000000", "1000000.005", "200000", "20000", "10000000",
    "50000000", "100000000", "1000000000", "999999999999", "1000000000000", "3000000", "8000000",
    "24000000", "50000000.5", "300000", "500000", "1500000",
]

# As a console program's argument or CSV field: bytes, the separators it reads.
STATEMENT_AMOUNTS = AMOUNTS + [
    "1 000 000,50", "1\u00a0000", "  250000  ", "1,000.5", "-0", "0", "0,01", "1 0", "1  000", "12 345 678,9",
]


def extended_bytes(value):
    """The x87 ten bytes of the nearest extended value (ties to even)."""
    v = Fraction(value)
    sign = 0x8000 if v < 0 else 0
    v = abs(v)
    if v == 0:
        return struct.pack("<QH", 0, sign)
    e = v.numerator.bit_length() - v.denominator.bit_length() - 63
    while v / Fraction(2) ** e >= 2 ** 64:
        e += 1
    while v / Fraction(2) ** e < 2 ** 63:
        e -= 1
    scaled = v / Fraction(2) ** e
    mant = scaled.numerator // scaled.denominator
    rest = scaled - mant
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and mant % 2):
        mant += 1
    if mant == 2 ** 64:
        mant, e = 2 ** 63, e + 1
    return struct.pack("<QH", mant, sign | (e + 63 + 16383))


DISPLAY_DECIMALS = [
    "0", "400", "13200.125", "0.125", "6600.0625", "800.015", "5200.005", "0.995", "0.0049", "0.0045",
    "0.00390625", "1e-300", "999999.996", "1234567.891", "-2000.5", "-0.125", "-0.001", "-0.005",
    "-46800", "100000000000000.125", "1e15", "1e20", "9.995", "0.005", "57200.005", "4703.7034",
]


# CSV files as spreadsheets save them (the dialect fixtures) and a few that are
# refused or odd; the first byte says what the command line gives: 0 nothing, else the
# separator in its low two bits (, ; tab) and the encoding in the next two.
CSV_ODD = [
    b"court;payer,demands\r\ngeneral;individual,claim=5\r\n",
    b"\xff\xfec\x00o\x00u\x00r\x00t\x00",
    b"court,payer,demands,note\ngeneral,individual,claim=5,\x98\xff\n",
    b"court,payer,demands,note\ngeneral,individual,claim=5,\xd0\x98\ngeneral,individual,claim=5,\xcf\xe5\n",
    b"\n\xef\xbb\xbfcourt,\"payer\",demands\n\"a\"b,\"c\n,,\n",
]


def csv_seeds():
    folder = os.path.join(HERE, "..", "fixtures", "csv")
    seeds = []
    for i, name in enumerate(sorted(os.listdir(folder))):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        seeds.append(b"\x00" + data)
        seeds.append(bytes([1 + i % 3 | (1 + i % 2) << 2]) + data)
    return seeds + [b"\x00" + blob for blob in CSV_ODD]


# Key rates as the Bank of Russia's tables copy: the forms the reader's unit test uses.
KEYRATES = [
    "Дата\tСтавка\n28.10.2024\t21,00\n16.09.2024\t19,00\n",
    "28.10.2024   21.00 %\r\n09.06.2025 20.00%\r\n",
    "с 28.10.2024 — 21%\nс 09.06.2025 - 20,5",
    "Срок, с которого действует ставка | Размер\n28 октября 2024 г. | 21\n4 мая 2022 г.\t14\n",
    "\"Дата\";\"Ставка\"\n\"28.10.2024\";\"21,00\"",
    "2024-10-28,21\n2025-06-09;20.00",
    "с 28.10.2024 по 08.06.2025 21,00\n27.07.2026 14,00\n21.12.2026 13,50\n",
    "28.10.2024 21,00\n31.02.2025 20\n09.06.2025\n15.09.2025 170\n27.10.2025 0\nитог",
]


def write(target, blobs):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for blob in blobs:
        name = hashlib.sha1(blob).hexdigest()
        with open(os.path.join(folder, name), "wb") as f:
            f.write(blob)


def main():
    write("settings", SETTINGS)
    write("amount", [bytes([i % 10]) + u16le(text) for i, text in enumerate(AMOUNTS)])
    write("statement", [bytes([i % 10]) + text.encode("utf-8", "surrogatepass")
                        for i, text in enumerate(STATEMENT_AMOUNTS)])
    display = []
    for text in DISPLAY_DECIMALS:
        display.append(struct.pack("<d", float(text)))
        display.append(extended_bytes(Fraction(text)))
    display += [struct.pack("<d", x) for x in (float("inf"), float("-inf"), float("nan"), 5e-324, 1.7976931348623157e308)]
    write("display", display)
    # The requisites fixtures of the unit tests, each file as it is.
    fixtures = os.path.join(HERE, "..", "fixtures", "requisites")
    blobs = []
    for name in sorted(os.listdir(fixtures)):
        with open(os.path.join(fixtures, name), "rb") as f:
            blobs.append(f.read())
    write("requisites", blobs)
    write("csv", csv_seeds())
    write("keyrates", [text.encode("utf-8") for text in KEYRATES])
    return 0


if __name__ == "__main__":
    sys.exit(main())
