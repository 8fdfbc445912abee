#include "workbook/ExcelDates.h"

#include <cmath>

namespace {

// Day 0 of each system, and Excel's day 60 (29.02.1900) that shifts the later ones.
const QDate Epoch1900(1899, 12, 31);
const QDate Epoch1904(1904, 1, 1);

} // namespace

QDateTime ExcelSerialToDateTime(double serial, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466)
        return {};
    double whole = std::floor(serial);
    // Milliseconds of the day rounded to the second, as Excel shows them.
    qint64 seconds = qint64(std::llround((serial - whole) * 86400.0));
    if (seconds == 86400) {
        whole += 1;
        seconds = 0;
    }
    QDate date;
    if (date1904) {
        date = Epoch1904.addDays(qint64(whole));
    } else {
        qint64 days = qint64(whole);
        if (days >= 60)
            --days; // past the day that never was
        date = Epoch1900.addDays(days);
    }
    // UTC: a serial is a wall-clock reading, and the local zone would be looked up for every cell.
    return QDateTime(date, QTime(0, 0).addSecs(int(seconds)), Qt::UTC);
}

double DateToExcelSerial(const QDate &date, bool date1904)
{
    if (date1904)
        return double(Epoch1904.daysTo(date));
    qint64 days = Epoch1900.daysTo(date);
    if (days >= 60)
        ++days;
    return double(days);
}

bool IsDateFormat(int numFmtId, const QString &code)
{
    if ((numFmtId >= 14 && numFmtId <= 22) || (numFmtId >= 45 && numFmtId <= 47))
        return true;
    if (code.isEmpty())
        return false;
    bool quoted = false, bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            quoted = c != QLatin1Char('"');
            continue;
        }
        if (bracket) {
            // [h], [mm], [ss]: elapsed time
            if (c == QLatin1Char(']'))
                bracket = false;
            else if (i > 0 && code[i - 1] == QLatin1Char('[') && QStringLiteral("hHmMsS").contains(c))
                return true;
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted = true;
        else if (c == QLatin1Char('['))
            bracket = true;
        else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*'))
            ++i; // the next character is shown as is, or only spaced for
        else if (QStringLiteral("dDmMyYhHsS").contains(c))
            return true;
        else if (c == QLatin1Char(';'))
            break; // the first section decides
    }
    return false;
}
