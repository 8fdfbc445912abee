#include "pricewindow/DateText.h"

#include <QRegularExpression>

QDate ReadDateText(const QString &text)
{
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2})[./](\\d{1,2})[./](\\d{4}|\\d{2})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QString trimmed = text.trimmed();
    if (const QRegularExpressionMatch m = dotted.match(trimmed); m.hasMatch()) {
        int year = m.captured(3).toInt();
        if (m.capturedLength(3) == 2)
            year += 2000;
        return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
    }
    if (const QRegularExpressionMatch m = iso.match(trimmed); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return {};
}

QString DateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QDate ReadMonthText(const QString &text)
{
    static const QRegularExpression month(QStringLiteral("^(\\d{1,2})[./](\\d{4})$"));
    if (const QRegularExpressionMatch m = month.match(text.trimmed()); m.hasMatch())
        return QDate(m.captured(2).toInt(), m.captured(1).toInt(), 1);
    const QDate day = ReadDateText(text);
    return day.isValid() ? QDate(day.year(), day.month(), 1) : QDate();
}
