#pragma once
// The text rules of the in-memory INI file: byte-order marks, lines, sections,
// integers. Plain functions over plain values; the file access is in MemIniFile.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <optional>

enum class TIniEncoding { None, Utf8, Utf16LE, Utf16BE };

struct TIniSection {
    QString Name;
    QStringList Lines; // "name=value" key lines and bare lines, in file order
};
using TIniSections = QList<TIniSection>;

// The encoding named by the mark at the start of the bytes and the mark's length;
// without a mark the text is UTF-8 starting at the first byte.
struct TIniBom {
    TIniEncoding Encoding = TIniEncoding::Utf8;
    qsizetype Length = 0;
};
TIniBom DetectIniBom(QByteArrayView head);
QByteArray IniBomBytes(TIniEncoding encoding);

// Characters 0 to 32 count as blanks at either end.
QStringView StripIniBlanks(QStringView text);

// Splits at LF, CR or CRLF and builds the section list; the text ends at its
// first NUL. Comments, blank lines and lines ahead of the first header are dropped.
TIniSections ParseIniText(QStringView text);

// Mark, then each section as "[name]", its lines and an empty line, all ended by LF.
QByteArray ComposeIniFile(const TIniSections &sections, TIniEncoding encoding);

// Leading spaces, an optional sign, then decimal within 32 bits or up to eight hex
// digits after "$", "x", "X", "0x" or "0X"; nothing after the number.
std::optional<int32_t> ParseIniInteger(QStringView text);
