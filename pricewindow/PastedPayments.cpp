#include "pricewindow/PastedPayments.h"

#include "pricewindow/DateText.h"
#include "fees/AmountText.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

const QRegularExpression &DateToken()
{
    static const QRegularExpression date(
        QStringLiteral("(?<![\\d.])(\\d{1,2}[./]\\d{1,2}[./](?:\\d{4}|\\d{2})|\\d{4}-\\d{2}-\\d{2})(?![\\d.])"));
    return date;
}

const QRegularExpression &MonthToken()
{
    static const QRegularExpression month(QStringLiteral("^(\\d{1,2}[./]\\d{4})(?![\\d.])"));
    return month;
}

bool IsAmount(const QString &text)
{
    std::string digits;
    return ReadAmountText(text.trimmed().toStdString(), digits) == TAmountError::None;
}

// A statement's line: the last run that looks like a sum, grouped or not,
// with its kopecks and the rouble sign after it when there is one.
QString LastSumIn(const QString &words)
{
    static const QRegularExpression sum(QStringLiteral(
        "-?\\d{1,3}(?:[ \\x{00A0}\\x{2009}\\x{202F}]\\d{3})+(?:[.,]\\d{1,2})?(?:\\s?(?:руб\\.?|р\\.?|₽))?"
        "|-?\\d+(?:[.,]\\d{1,2})?(?:\\s?(?:руб\\.?|р\\.?|₽))?"));
    QString last;
    for (QRegularExpressionMatchIterator it = sum.globalMatch(words); it.hasNext();)
        last = it.next().captured(0);
    return last;
}

} // namespace

TPastedPayments ReadPastedPayments(const QString &text)
{
    TPastedPayments read;
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &raw : normal.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // A line that starts with a month is a charge; else the first day on it is the payment's.
        QRegularExpressionMatch date = MonthToken().match(line);
        const bool month = date.hasMatch();
        if (!month)
            date = DateToken().match(line);
        if (!date.hasMatch()) {
            ++read.Skipped;
            continue;
        }
        TPastedPayment row;
        row.Date = date.captured(1);
        row.Month = month;
        QString rest = line.left(date.capturedStart()) + QLatin1Char('\t') + line.mid(date.capturedEnd());
        // What the row names comes out of the words before the sum is looked for:
        // «за 03.2024 1 500,00» would otherwise give «2024» or «24 1 500,00».
        if (month) {
            if (const QRegularExpressionMatch due = DateToken().match(rest); due.hasMatch()) {
                row.For = due.captured(1);
                rest.replace(due.capturedStart(), due.capturedLength(), QString());
            }
        } else if (const std::vector<TMonthMention> named = MonthMentions(rest); !named.empty()) {
            const bool one = std::all_of(named.begin(), named.end(), [&](const TMonthMention &m) { return m.Month == named.front().Month; });
            if (one)
                row.For = named.front().Month.toString(QStringLiteral("MM.yyyy"));
            else
                ++read.SeveralMonths;
            for (auto it = named.crbegin(); it != named.crend(); ++it)
                rest.replace(it->From, it->Length, QString());
        }
        if (line.contains(QLatin1Char('\t'))) {
            // Cells: the last one that is a sum, else the last non-empty one, to be shown as it is.
            QStringList cells = rest.split(QLatin1Char('\t'));
            for (QString &cell : cells)
                cell = cell.trimmed().remove(QLatin1Char('"'));
            for (auto it = cells.crbegin(); it != cells.crend() && row.Sum.isEmpty(); ++it)
                if (IsAmount(*it))
                    row.Sum = *it;
            for (auto it = cells.crbegin(); it != cells.crend() && row.Sum.isEmpty(); ++it)
                row.Sum = *it;
        } else {
            row.Sum = LastSumIn(rest).trimmed();
            if (row.Sum.isEmpty())
                row.Sum = rest.trimmed();
        }
        read.Rows.push_back(row);
    }
    return read;
}
