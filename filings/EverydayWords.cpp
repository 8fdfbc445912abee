#include "filings/EverydayWords.h"

#include <QByteArrayList>

namespace {

// A claim with a price is what most money and property disputes are; a
// demand without one (moral harm, eviction, parental rights) is a non-property
// claim; the court order is the short way to a debt.
constexpr TEverydayWords Phrases[] = {
    {"раздел имущества", "claim"},
    {"раздел совместно нажитого имущества", "claim"},
    {"взыскание долга", "claim order"},
    {"долг задолженность", "claim order"},
    {"заём займ кредит расписка", "claim order"},
    {"неустойка пеня пени штраф", "claim"},
    {"проценты за пользование чужими денежными средствами", "claim"},
    {"ущерб убытки дтп залив", "claim"},
    {"зарплата заработная плата", "claim order"},
    {"цена иска", "claim"},
    {"наследство наследственное имущество", "claim special"},
    {"жильё жилье квартира дом", "claim non-property"},
    {"выселение вселение", "non-property"},
    {"моральный вред компенсация морального вреда", "non-property"},
    {"лишение родительских прав", "non-property"},
    {"защита чести и достоинства", "non-property"},
    {"алименты содержание ребёнка", "alimony"},
    {"развод расторжение брака", "divorce"},
    {"установление факта", "special legal-fact"},
    {"приказное производство судебный приказ", "order"},
    {"обеспечение иска арест имущества", "interim"},
    {"банкротство несостоятельность", "bankruptcy"},
    {"апелляция обжалование решения", "appeal"},
    {"кассация", "cassation supreme"},
    {"договор сделка", "contract"},
};

} // namespace

std::span<const TEverydayWords> EverydayWords()
{
    return Phrases;
}

QString EverydayWordsOf(const TFiling &filing)
{
    QString words;
    for (const TEverydayWords &phrase : Phrases)
        if (QByteArray(phrase.Ids).split(' ').contains(QByteArray(filing.Id))) {
            if (!words.isEmpty())
                words += QLatin1Char(' ');
            words += QString::fromUtf8(phrase.Phrase);
        }
    return words;
}
