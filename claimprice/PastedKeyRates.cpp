/*
 * Turns pasted text into dated rates, one line at a time. DatesIn finds the days written in a
 * line; the first becomes the rate's start, and the number is looked for after the last. What
 * cannot be read goes to Faults with its line number and reading goes on, so one pass reports the
 * whole text. Rates keep the order and the repeats of the text: sorting them and finding
 * contradictions is left to TRateSchedule.
 */
#include "claimprice/PastedKeyRates.h"

#include <QRegularExpression>
#include <QString>

namespace {

// Genitive month names, as a date is written in words.
int MonthOfWord(const QString &word)
{
    // Stems rather than whole words, so «октябрь» and «октября» both give 10. A word that fits no
    // stem gives 0.
    static const char *const months[] = {"январ", "феврал", "март", "апрел", "ма", "июн",
                                         "июл", "август", "сентябр", "октябр", "ноябр", "декабр"};
    const QString lower = word.toLower();
    for (int i = 11; i >= 0; --i) // «ма» (мая) is a prefix of «март»: try the longer ones first
        if (lower.startsWith(QString::fromUtf8(months[i])) && (i != 4 || lower == QStringLiteral("мая")))
            return i + 1;
    return 0;
}

struct TFoundDate {
    QDate Day;
    qsizetype End = 0; // where the date's text ends
    bool Valid = false;
};

// Returns the dates from left to right, impossible ones included: 31.02.2024 comes back with Valid
// false, so a line starting with it becomes a fault instead of being passed over like a heading.
std::vector<TFoundDate> DatesIn(const QString &line)
{
    static const QRegularExpression dotted(QStringLiteral(R"((?<!\d)(\d{1,2})[./](\d{1,2})[./](\d{4})(?!\d))"));
    static const QRegularExpression iso(QStringLiteral(R"((?<!\d)(\d{4})-(\d{2})-(\d{2})(?!\d))"));
    static const QRegularExpression words(
        QStringLiteral(R"((?<!\d)(\d{1,2})\s+([А-Яа-яЁё]+)\s+(\d{4})(?!\d)(\s*г\.?)?)"));
    std::vector<std::pair<qsizetype, TFoundDate>> found;
    for (auto it = dotted.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        const QDate day(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        found.push_back({m.capturedStart(), {day, m.capturedEnd(), day.isValid()}});
    }
    for (auto it = iso.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        found.push_back({m.capturedStart(), {day, m.capturedEnd(), day.isValid()}});
    }
    for (auto it = words.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        const int month = MonthOfWord(m.captured(2));
        // The pattern accepts any Cyrillic word between the numbers, so «10 строк 2024» gets this
        // far and is dropped here.
        if (month == 0)
            continue;
        const QDate day(m.captured(3).toInt(), month, m.captured(1).toInt());
        found.push_back({m.capturedStart(), {day, m.capturedEnd(), day.isValid()}});
    }
    // The patterns ran one after another, so the finds are grouped by form. The caller takes
    // front() and back() as the first and last date in the line, which needs text order.
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<TFoundDate> dates;
    for (auto &[start, date] : found)
        dates.push_back(date);
    return dates;
}

std::string Shown(std::string_view line)
{
    constexpr std::size_t limit = 80;
    if (line.size() <= limit)
        return std::string(line);
    std::size_t cut = limit;
    // With two-byte Cyrillic letters, byte 80 may be the second half of a letter; the cut then
    // moves to 79 and the whole letter is left out.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut; // not inside a UTF-8 character
    return std::string(line.substr(0, cut)) + "…";
}

} // namespace

TPastedRates ReadPastedKeyRates(std::string_view text)
{
    // The first number after the last date: «21,00», «21.00», «21», «21,00 %».
    static const QRegularExpression number(QStringLiteral(R"((?<!\d)(\d{1,3})(?:[.,](\d{1,4}))?(?![\d]|[.,]\d))"));
    TPastedRates result;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Text with Windows line ends would otherwise carry the carriage return into the fault's
        // text.
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        const QString line = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
        const std::vector<TFoundDate> dates = DatesIn(line);
        if (dates.empty()) {
            if (end == text.size())
                break;
            continue;
        }
        auto fault = [&] { result.Faults.push_back({lineNumber, Shown(raw)}); };
        const TFoundDate &first = dates.front();
        // Starting after the last date keeps a period's second day from being read as the rate:
        // «28.10.2024 – 08.06.2025 21,00» gives 21.00 from 28.10.2024. A longer number is not cut
        // short to fit: 1500 gives no match and so a fault.
        const auto m = number.match(line, dates.back().End);
        if (!first.Valid || !m.hasMatch()) {
            fault();
        } else {
            // The parts are joined with a point whichever separator was typed, so «21,5» and
            // «21.5» both become 21.5.
            std::string digits = m.captured(1).toStdString();
            if (m.hasCaptured(2))
                digits += "." + m.captured(2).toStdString();
            const TExactDecimal percent = TExactDecimal::FromDigits(digits);
            // A key rate is a per cent a year: 0 or 100 and over is something else read as one.
            if (!(percent > TExactDecimal()) || !(percent < TExactDecimal::Whole(100)))
                fault();
            else
                result.Rates.push_back({first.Day, percent});
        }
        if (end == text.size())
            break;
    }
    return result;
}
