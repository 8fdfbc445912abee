/*
 * Reads days and months out of typed or pasted text: a regular expression settles the form, then
 * QDate's validity settles whether the day or month exists. Failure is always an invalid QDate,
 * never an exception. A month is held as its first day, and the search for months within a line
 * also serves the strict reading of a single one.
 */
#include "pricewindow/DateText.h"

#include <QRegularExpression>

QDate ReadDateText(const QString &text)
{
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2})[./](\\d{1,2})[./](\\d{4}|\\d{2})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QString trimmed = text.trimmed();
    if (const QRegularExpressionMatch m = dotted.match(trimmed); m.hasMatch()) {
        int year = m.captured(3).toInt();
        // «31.12.23» gives 23 + 2000 = 2023.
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

// «13.2024» has the form of a month, so it returns an invalid date at once; other text is tried as
// a full date, «15.03.2024» giving 1 March 2024.
QDate ReadMonthText(const QString &text)
{
    static const QRegularExpression month(QStringLiteral("^(\\d{1,2})[./](\\d{4})$"));
    if (const QRegularExpressionMatch m = month.match(text.trimmed()); m.hasMatch())
        return QDate(m.captured(2).toInt(), m.captured(1).toInt(), 1);
    const QDate day = ReadDateText(text);
    return day.isValid() ? QDate(day.year(), day.month(), 1) : QDate();
}

namespace {

// Groups 1 and 2 hold a numeric month and year, 3 and 4 a named one. The lookarounds keep
// «03.2024» from being found inside «15.03.2024».
const QRegularExpression &MonthMention()
{
    // A name in the nominative, as after «за»: «15 марта 2024» is a day, not a month.
    static const QRegularExpression mention(
        QStringLiteral("(?<![\\d./])(?:за\\s+)?(\\d{1,2})[./](\\d{4})(?!\\d|[./]\\d)"
                       "|(?<![\\p{L}\\d])(?:за\\s+)?(январь|февраль|март|апрель|май|июнь|июль|август|сентябрь|октябрь|ноябрь|декабрь)"
                       "\\s+(\\d{4})(?!\\d)(?:\\s*(?:года|г\\.|г(?!\\p{L})))?"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return mention;
}

// Counts from 1; a name not in the list gives -1 + 1 = 0, which makes no valid date.
int MonthNumber(const QString &name)
{
    static const QStringList names{QStringLiteral("январь"), QStringLiteral("февраль"), QStringLiteral("март"),
                                   QStringLiteral("апрель"), QStringLiteral("май"), QStringLiteral("июнь"),
                                   QStringLiteral("июль"), QStringLiteral("август"), QStringLiteral("сентябрь"),
                                   QStringLiteral("октябрь"), QStringLiteral("ноябрь"), QStringLiteral("декабрь")};
    return int(names.indexOf(name.toLower())) + 1;
}

} // namespace

std::vector<TMonthMention> MonthMentions(const QString &line)
{
    std::vector<TMonthMention> mentions;
    for (QRegularExpressionMatchIterator it = MonthMention().globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool numeric = m.capturedLength(1) > 0;
        const int month = numeric ? m.captured(1).toInt() : MonthNumber(m.captured(3));
        const int year = (numeric ? m.captured(2) : m.captured(4)).toInt();
        const QDate first(year, month, 1);
        // Drops «13.2024», which the pattern lets through. The position and length cover «за» and
        // «г.» too, so a caller can cut the whole mention out of the line.
        if (first.isValid())
            mentions.push_back({m.capturedStart(), m.capturedLength(), first});
    }
    return mentions;
}

// The single mention must span the whole trimmed text: «за март 2024» is read, «за март 2024
// аванс» is not.
QDate ReadNamedMonth(const QString &text)
{
    const QString trimmed = text.trimmed();
    const std::vector<TMonthMention> mentions = MonthMentions(trimmed);
    if (mentions.size() != 1 || mentions.front().From != 0 || mentions.front().Length != trimmed.size())
        return {};
    return mentions.front().Month;
}
