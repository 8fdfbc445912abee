// Any UTF-16 text, as typed or pasted into an amount field, through the filter,
// the conversion, both duty schedules and the display. The first byte picks a
// digit to append to the integer part, after which no duty may be smaller.
// The console program's amounts, its statements and refunds have a target of
// their own, fuzz_statement.
#include "FuzzCheck.h"

#include "amountinput/AmountConversion.h"
#include "amountinput/AmountFilter.h"
#include "app/ScreenRules.h"
#include "wording/DutyExplanation.h"
#include "fees/AmountText.h"
#include "fees/DutyEdition.h"
#include "fees/FeeCalculatorClass.h"
#include "platform/FloatFormat.h"
#include "platform/SysErrors.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Needs at least one digit, then a point or comma, then exactly two digits: "0.00" and "12,50"
// pass, while ".50", "-1.00" and "INF" do not.
bool IsShownTwoDecimals(const QString &text)
{
    // The size is signed, so a text shorter than three characters gives a negative index, which
    // the test for point < 1 must stop before text[point] is read.
    const qsizetype point = text.size() - 3;
    if (point < 1 || (text[point] != u'.' && text[point] != u','))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (i != point && (text[i] < u'0' || text[i] > u'9'))
            return false;
    return true;
}

// The conversion gives a non-negative value or its one error, for this text.
std::optional<double> Convert(const QString &filtered)
{
    try {
        const double value = AmountTextToFloat(filtered);
        // Written as >= so that a NaN fails too, since every ordered comparison with it is false.
        FUZZ_CHECK(value >= 0, "'%s' -> %g", qPrintable(filtered.left(80)), value);
        return value;
    } catch (const EConvertError &e) {
        // Only EConvertError is taken as an answer; an exception of another type leaves the target
        // and ends the run as a finding.
        FUZZ_CHECK(e.Message == InvalidFloatError(filtered).Message, "message %s", qPrintable(e.Message.left(120)));
        return std::nullopt;
    }
}

struct Duties {
    std::vector<double> Original; // every choice of both schedules
    // Per edition: four first-instance duties, court by order, then the consumer duty, ten values
    // in all.
    std::vector<std::int64_t> Current;
};

// The order of the pushes depends on no argument, so one index means the same choice in two calls.
// The comparison of the shorter and the longer amount relies on that.
Duties AllDuties(double price, const QString &filtered)
{
    Duties d;
    for (std::int16_t instance = 0; instance <= 3; ++instance)
        for (const bool general : {false, true})
            for (const bool company : {false, true})
                for (const bool order : {false, true})
                    d.Original.push_back(TFeeCalculator::CalculateFee(price, instance, general, company, order));
    for (const bool company : {false, true})
        d.Original.push_back(TFeeCalculator::calculateFeeConsumer(price, 1, company, false));
    for (const double fee : d.Original) {
        const QString shown = FormatFloat2(fee);
        // An infinite fee would pass the sign test, but its text fails the shape test, which wants
        // digits on both sides of the separator.
        FUZZ_CHECK(fee >= 0 && IsShownTwoDecimals(shown), "price %s: fee %.20g shown '%s'",
                   qPrintable(filtered.left(80)), fee, qPrintable(shown));
    }

    // Built from the text and not from price, so the rounding of a double does not enter these
    // duties.
    const TClaimPrice claim = TClaimPrice::FromDigits(filtered.toStdString());
    for (const TDutyEdition *edition : {&EditionFrom2024, &EditionUntil2024}) {
        for (const TCourtKind court : {TCourtKind::General, TCourtKind::Arbitration})
            for (const bool order : {false, true}) {
                const TFirstInstanceDuty duty = FirstInstanceDuty(*edition, court, claim, order);
                FUZZ_CHECK(duty.Roubles >= 0, "%s: %lld", qPrintable(filtered.left(80)), (long long)duty.Roubles);
                d.Current.push_back(duty.Roubles);
            }
        d.Current.push_back(ConsumerDuty(*edition, claim).Roubles);
    }
    return d;
}

// The words beside the figures are built from the same text; they must hold up too.
void DescribeEverything(const QString &filtered)
{
    for (int court = -1; court <= 1; ++court)
        for (int instance = -1; instance <= 2; ++instance) {
            // For instance -1 the expression instance & 1 gives 1, as it does for 1; for 0 and 2
            // it gives 0.
            const TDutyChoice choice = ChoiceFromIndices(court, instance, instance & 1, court == 0);
            FUZZ_CHECK(!DescribeCurrentDuty(filtered, choice).Sum.isEmpty(), "no sum");
            // The results of this call and the next are dropped: they only have to return.
            DescribeDutyUntil2024(filtered, choice);
            DescribeCurrentChange(filtered, QStringLiteral("1000"), choice);
        }
    DescribeCurrentConsumerDuty(filtered);
    DescribeConsumerDutyUntil2024(filtered);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const char appended = char('0' + data[0] % 10);
    // Two bytes make one character and an odd last byte is ignored: a size of 6 leaves 5 bytes,
    // hence 2 characters.
    QString text(qsizetype((size - 1) / 2), Qt::Uninitialized);
    // Low byte first, so 0x31 0x00 is the digit 1. Nothing pairs surrogates, so lone ones reach
    // the filter as well.
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(data[1 + 2 * i] | data[2 + 2 * i] << 8));

    const TAmountMatch match = FindAmount(text);
    const QString filtered = FilterAmount(text);
    if (filtered != text.mid(match.Start, match.Length)) {
        // Then the text is an amount written whole, and that amount is kept.
        QStringView written = QStringView(text).trimmed();
        // Drops one leading hyphen or U+2212 minus, because the filtered text compared below may
        // hold only digits and a point.
        if (written.startsWith(u'-') || written.startsWith(u'\u2212'))
            written = written.sliced(1);
        std::string digits;
        // FUZZ_CHECK always evaluates its condition, so this call has filled digits before the
        // next check compares them.
        FUZZ_CHECK(ReadAmountText(written.toUtf8().toStdString(), digits) == TAmountError::None,
                   "'%s' kept, not the leftmost run, from text that is no amount", qPrintable(filtered.left(80)));
        FUZZ_CHECK(filtered == QString::fromStdString(digits), "'%s' is not the amount written",
                   qPrintable(filtered.left(80)));
    } else {
        // Here filtered is the match itself, so this catches a non-zero Length whose Start lies at
        // or past the end of the text.
        FUZZ_CHECK(filtered.isEmpty() == (match.Length == 0), "empty match");
        // Nothing before the match could have started a non-empty one.
        for (qsizetype i = 0; i < match.Start; ++i)
            FUZZ_CHECK(!(text[i] == u'.' || (text[i] >= u'0' && text[i] <= u'9')), "not the leftmost match");
    }
    // From here on both branches meet the same rules. An empty text passes them and is left to
    // Convert.
    FUZZ_CHECK(filtered.count(u'.') <= 1, "'%s' has more than one point", qPrintable(filtered.left(80)));
    for (const QChar c : filtered)
        FUZZ_CHECK(c == u'.' || (c >= u'0' && c <= u'9'), "'%s' holds U+%04X", qPrintable(filtered.left(80)),
                   unsigned(c.unicode()));
    const std::optional<double> price = Convert(filtered);
    if (!price)
        return 0;
    const Duties before = AllDuties(*price, filtered);
    DescribeEverything(filtered);

    QString longer = filtered;
    // The digit goes before the point, or at the end if there is none: with 7, "12.5" becomes
    // "127.5" and "12" becomes "127". A number n turns into 10n + digit, which is never less than
    // n.
    longer.insert(filtered.indexOf(u'.') < 0 ? filtered.size() : filtered.indexOf(u'.'), QLatin1Char(appended));

    const std::optional<double> bigger = Convert(longer);
    // A refusal of the longer text is allowed; Convert has already checked its message.
    if (!bigger)
        return 0;
    // Equality is allowed, as "0" with 0 appended is "00".
    FUZZ_CHECK(*bigger >= *price, "'%s' < '%s'", qPrintable(longer.left(80)), qPrintable(filtered.left(80)));
    const Duties after = AllDuties(*bigger, longer);
    // Fees may stay level between two prices but not drop, and they are compared as unrounded
    // doubles, not as shown.
    for (std::size_t i = 0; i < before.Original.size(); ++i)
        FUZZ_CHECK(after.Original[i] >= before.Original[i], "case %zu: '%s' gives %.20g, '%s' gave %.20g", i,
                   qPrintable(longer.left(80)), after.Original[i], qPrintable(filtered.left(80)), before.Original[i]);
    for (std::size_t i = 0; i < before.Current.size(); ++i)
        FUZZ_CHECK(after.Current[i] >= before.Current[i], "current law case %zu: '%s' gives %lld, '%s' gave %lld", i,
                   qPrintable(longer.left(80)), (long long)after.Current[i], qPrintable(filtered.left(80)),
                   (long long)before.Current[i]);
    return 0;
}
