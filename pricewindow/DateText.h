#pragma once
// A date as people type it and as spreadsheets and bank statements copy it:
// «31.12.2023», «1.2.2024», «31.12.23», «31/12/2023», «2023-12-31». A two-digit
// year is of this century. Anything else, or a day that does not exist, is no date.

#include <QDate>
#include <QString>

#include <vector>

QDate ReadDateText(const QString &text);

// «31.12.2023».
QString DateText(const QDate &date);

// A month as «03.2024» or «3.2024», or any date in it; the first day of that
// month, or no date.
QDate ReadMonthText(const QString &text);

// A month a payment names, as a statement or a person writes it: «03.2024»,
// «за 03.2024», «за март 2024 г.»; the first day of that month, or no date.
// A day («15.03.2024») is not a month here.
QDate ReadNamedMonth(const QString &text);

struct TMonthMention {
    qsizetype From = 0;
    qsizetype Length = 0;
    QDate Month; // its first day
};

// Every month a line names so, in order; a date written in full is none.
std::vector<TMonthMention> MonthMentions(const QString &line);
