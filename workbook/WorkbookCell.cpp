/*
 * Turns a stored cell into the text a person reads, and converts between column letters and column
 * numbers. CellText picks the wording by the cell's kind: numbers go through NumberText, which
 * lets WrittenOut pass the ready ones and reformats the rest, while dates go through
 * ExcelSerialToDateTime. The caller must pass the workbook's own date system, because the same
 * serial is another day under 1904.
 */
#include "workbook/WorkbookCell.h"

#include "workbook/ExcelDates.h"

#include <QDateTime>

#include <cmath>

namespace {

// Whether a number as stored is already as a person writes it: digits, a
// point, at most fifteen significant digits and no exponent. Most cells are.
bool WrittenOut(const QString &stored)
{
    int significant = 0;
    bool point = false, leading = true;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const char16_t c = stored[i].unicode();
        if (c == u'-' && i == 0)
            continue;
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return false;
        // Zeros before the first other digit are not significant, even past the point: 0.00123
        // counts three.
        leading = leading && c == u'0';
        significant += leading ? 0 : 1;
    }
    // "1.50" and a lone "-" are left to the long way.
    return significant <= 15 && !stored.isEmpty() && stored.back() != u'.' && stored != QLatin1String("-")
           && !(point && stored.back() == u'0');
}

QString NumberText(const QString &stored)
{
    if (WrittenOut(stored))
        return stored;
    bool ok = false;
    const double value = stored.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return stored;
    QString text = QString::number(value, 'g', 15);
    // 'g' falls back to an exponent for large and small numbers; a person writes them out.
    if (text.contains(QLatin1Char('e'))) {
        // Fifteen significant digits turned into a count of decimals: 1.5e-7 has floor(log10) -7,
        // so 21 decimals, trimmed below to 0.00000015; 1e20 gets 0 decimals. Zero does not come
        // here, as 'g' prints it without an exponent.
        const int decimals = std::max(0, 14 - int(std::floor(std::log10(std::fabs(value)))));
        text = QString::number(value, 'f', std::min(decimals, 30));
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
    }
    return text;
}

} // namespace

QString CellText(const TWorkbookCell &cell, bool date1904)
{
    switch (cell.Kind) {
    case TCellKind::Empty: return {};
    case TCellKind::Text:
    case TCellKind::Error: return cell.Value;
    case TCellKind::Number: return NumberText(cell.Value);
    case TCellKind::Boolean: return cell.Value == QLatin1String("1") ? QStringLiteral("ИСТИНА") : QStringLiteral("ЛОЖЬ");
    case TCellKind::Date: {
        bool ok = false;
        const double serial = cell.Value.toDouble(&ok);
        const QDateTime moment = ok ? ExcelSerialToDateTime(serial, date1904) : QDateTime();
        // A date cell whose value is no serial in range still shows its number.
        if (!moment.isValid())
            return NumberText(cell.Value);
        return moment.time() == QTime(0, 0) ? moment.date().toString(QStringLiteral("dd.MM.yyyy"))
                                            : moment.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    }
    }
    return cell.Value;
}

int ColumnOfReference(QStringView reference)
{
    // The letters are digits from 1 to 26, so AB is 1 * 26 + 2 = 28, which is 27 counted from 0.
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size(); ++i) {
        const char16_t c = reference[i].unicode();
        if (c >= 'a' && c <= 'z')
            column = column * 26 + (c - 'a' + 1);
        else if (c >= 'A' && c <= 'Z')
            column = column * 26 + (c - 'A' + 1);
        else
            break;
        // Tested at every letter, so a long run of letters stops here before column can overflow.
        if (column > 16384) // Excel's last column is XFD
            return -1;
    }
    return i == 0 ? -1 : column - 1;
}

QString ColumnLetters(int column)
{
    QString letters;
    // No letter stands for zero, hence the n - 1: column 27 starts as n = 28 and gives B, then n =
    // 1 gives A.
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}
