#pragma once
// Excel keeps a date as a number of days (a fraction for the time) counted in
// one of two systems: from 1900, with the 29 February 1900 that never was
// (serial 60, kept for old spreadsheets), or from 1904 (old Macintosh files,
// workbookPr date1904). And it tells a date from a number only by the cell's
// number format.

#include <QDateTime>
#include <QString>

// Invalid for a serial below 0 or past 9999.
QDateTime ExcelSerialToDateTime(double serial, bool date1904 = false);
double DateToExcelSerial(const QDate &date, bool date1904 = false);

// Whether the number format shows a date or a time: the built-in formats
// 14–22 and 45–47, or a format code with a day, month, year, hour or second
// outside its quoted texts, escapes and [brackets].
bool IsDateFormat(int numFmtId, const QString &code);
