#pragma once
// One cell of a worksheet as Excel keeps it: a text, a number, a date (a
// number under a date format), a truth value or an error, or nothing. The
// value is the text the file stores, so that a cell copied through the program
// comes out as it went in.

#include <QString>

#include <cstddef>

enum class TCellKind { Empty, Text, Number, Date, Boolean, Error };

struct TWorkbookCell {
    TCellKind Kind = TCellKind::Empty;
    QString Value; // Text: the string; Number, Date: the stored number ("45000", "45292.5"); Boolean: "0"/"1"

    static TWorkbookCell Text(const QString &text) { return {text.isEmpty() ? TCellKind::Empty : TCellKind::Text, text}; }
    static TWorkbookCell Number(const QString &digits) { return {TCellKind::Number, digits}; }
};

// What a person reads in the cell: a number to the fifteen significant digits
// Excel itself shows, with a point and no exponent ("1234.56", not
// "1234.5599999999999"); a date as ДД.ММ.ГГГГ (with ЧЧ:ММ when it has a time);
// ИСТИНА/ЛОЖЬ; a text as is.
QString CellText(const TWorkbookCell &cell, bool date1904 = false);

// "A" → 0, "AB" → 27 from a reference such as "AB12"; -1 when it starts with no letter.
int ColumnOfReference(QStringView reference);
// 0 → "A", 27 → "AB".
QString ColumnLetters(int column);
