/*
 * Finds filings by the words of their description and by the citation of their provision. Query
 * and description go through the same normalising and splitting, so they are compared token by
 * token. The query is sorted into words, sub-points, points, articles and bare numbers, and a
 * filing must satisfy all of them: each further term can only narrow the result, and an empty
 * query matches every filing.
 */
#include "filings/FilingSearch.h"

#include <algorithm>

namespace {

// A query word this long or longer may differ from a description word in its
// last letters: Russian endings change with the case and the part of speech.
constexpr qsizetype FreeEndingFrom = 6;
constexpr qsizetype FreeEndingLetters = 4;
constexpr qsizetype FixedStemLetters = 6;

// What the latest marker word says about the number that follows it.
enum class TMarker { None, SubPoint, Point, Article };

TMarker MarkerOf(const QString &word)
{
    if (word == u"пп")
        return TMarker::SubPoint;
    if (word == u"п")
        return TMarker::Point;
    if (word == u"ст" || word == u"статья" || word == u"статьи")
        return TMarker::Article;
    return TMarker::None;
}

// Words of the provision's own citation, which say nothing about the filing.
bool IsCitationWord(const QString &word)
{
    return word == u"нк" || word == u"рф";
}

bool IsDigits(const QString &token)
{
    return !token.isEmpty() && std::all_of(token.begin(), token.end(), [](QChar c) { return c.isDigit(); });
}

// Runs of letters, and runs of digits with points or commas inside («333.21»);
// a point after letters or at a number's end only separates.
QStringList Tokens(const QString &text)
{
    QStringList tokens;
    QString current;
    bool inNumber = false;
    const auto flush = [&] {
        // A point is taken into a number before it is known whether digits follow, so «5.» is cut
        // back to «5» here.
        while (current.endsWith(QLatin1Char('.')))
            current.chop(1);
        if (!current.isEmpty())
            tokens << current;
        current.clear();
    };
    for (const QChar c : text) {
        if (c.isLetter()) {
            // Letters and digits part even without a space: «ст333» gives «ст» and «333».
            if (inNumber)
                flush();
            inNumber = false;
            current += c;
        } else if (c.isDigit()) {
            if (!inNumber)
                flush();
            inNumber = true;
            current += c;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && inNumber && !current.endsWith(QLatin1Char('.'))) {
            current += QLatin1Char('.'); // «333,19» as «333.19»
        } else {
            flush();
            inNumber = false;
        }
    }
    flush();
    return tokens;
}

// The beginning of a word always finds it. Otherwise up to four last letters are free, but six
// must agree: «алиментов» finds «алименты» by the common «алимент», seven letters where nine less
// four asks for five. From eleven letters on the second limit is the stricter one: twelve need
// eight in common.
bool WordMatches(const QString &wanted, const QString &word)
{
    if (word.startsWith(wanted))
        return true;
    if (wanted.size() < FreeEndingFrom)
        return false;
    const qsizetype common = std::mismatch(wanted.begin(), wanted.end(), word.begin(), word.end()).first - wanted.begin();
    return common >= FixedStemLetters && common >= wanted.size() - FreeEndingLetters;
}

QString ArticleText(const TProvision &provision)
{
    return QString::fromLatin1(provision.Article);
}

} // namespace

QString NormalisedForSearch(QStringView text)
{
    QString lower = text.toString().toLower();
    for (QChar &c : lower) {
        // «ё» and «е» are typed interchangeably, so both sides are brought to «е».
        if (c == QChar(0x0451))
            c = QChar(0x0435);
        else if (c == QChar(0x00A0) || c == QChar(0x202F))
            c = QLatin1Char(' ');
    }
    return lower;
}

// A marker labels the number after it: «пп. 1 п. 2 ст. 333.19» gives sub-point 1, point 2 and
// article 333.19.
TFilingQuery ParseFilingQuery(QStringView query)
{
    TFilingQuery parsed;
    const QStringList tokens = Tokens(NormalisedForSearch(query));
    TMarker pending = TMarker::None;
    for (const QString &token : tokens) {
        const TMarker marker = MarkerOf(token);
        if (marker != TMarker::None) {
            pending = marker;
            continue;
        }
        const bool number = !token.isEmpty() && token.front().isDigit();
        if (!number) {
            if (!IsCitationWord(token))
                parsed.Words << token;
        } else if (pending == TMarker::SubPoint && IsDigits(token)) {
            parsed.SubPoints << token.toInt();
        } else if (pending == TMarker::Point && IsDigits(token)) {
            parsed.Points << token.toInt();
        } else if (pending == TMarker::Article || !IsDigits(token)) {
            // A number with a point inside is taken as an article whatever marker precedes it,
            // since IsDigits() rejects it in the branches above.
            parsed.Articles << token;
        } else {
            parsed.BareNumbers << token.toInt();
        }
        // A marker serves one token only: in «пп 1 2» the 2 is a bare number.
        pending = TMarker::None;
    }
    return parsed;
}

// subPointGroup may be null; otherwise each number in it is one more sub-point under which the
// filing is found.
TSearchableFiling SearchableFiling(QStringView description, const TProvision &provision,
                                   const char *subPointGroup)
{
    TSearchableFiling filing{Tokens(NormalisedForSearch(description)), provision, {}};
    if (subPointGroup)
        for (const QString &number : Tokens(QString::fromLatin1(subPointGroup)))
            filing.GroupSubPoints << number.toInt();
    return filing;
}

bool FilingMatches(const TSearchableFiling &filing, const TFilingQuery &query)
{
    const TProvision &provision = filing.Provision;
    const QString article = ArticleText(provision);
    for (const QString &wanted : query.Words)
        if (std::none_of(filing.Words.begin(), filing.Words.end(),
                         [&](const QString &word) { return WordMatches(wanted, word); }))
            return false;
    const auto hasSubPoint = [&](int number) {
        return provision.SubPoint == number || filing.GroupSubPoints.contains(number);
    };
    for (const int subPoint : query.SubPoints)
        if (!hasSubPoint(subPoint))
            return false;
    for (const int point : query.Points)
        if (provision.Point != point)
            return false;
    // An article matches by its beginning, so «333» covers both 333.19 and 333.21.
    for (const QString &start : query.Articles)
        if (!article.startsWith(start))
            return false;
    // A number without a marker may mean either thing, so it passes as a sub-point or as the
    // beginning of the article.
    for (const int number : query.BareNumbers)
        if (!hasSubPoint(number) && !article.startsWith(QString::number(number)))
            return false;
    return true;
}
