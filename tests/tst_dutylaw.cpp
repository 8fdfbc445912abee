// The duty law as data: the sums to pay under the law in force from 09.09.2024
// (worked examples, bounds, ties at 50 kopecks, caps, huge amounts), the shape
// of every scale, and the edition until 08.09.2024 agreeing with the figures
// the original schedule computes.

#include <QTest>

#include <cmath>
#include <random>

#include "fees/CourtOrderLimit.h"
#include "fees/DutyEdition.h"
#include "fees/FeeCalculatorClass.h"

// QTest::addColumn and QFETCH carry their values through QVariant, so the court type must be known
// to Qt's meta-type system. The macro has to stay at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TCourtKind)

namespace {

// Too large for any 64-bit integer and for a double, which ends near 1.8e308, so a path that
// turned the amount into a plain number would show in the rows using it.
const QString FourHundredNines = QString(400, QLatin1Char('9'));

// Takes the amount as text and hands its digits straight to FromDigits: a double in between would
// spoil the rows that sit a hair below a tie.
std::int64_t SumToPay(const QString &amount, TCourtKind court, bool order)
{
    return FirstInstanceDuty(EditionFrom2024, court, TClaimPrice::FromDigits(amount.toStdString()), order).Roubles;
}

std::int64_t ConsumerSum(const QString &amount)
{
    return ConsumerDuty(EditionFrom2024, TClaimPrice::FromDigits(amount.toStdString())).Roubles;
}

} // namespace

// QtTest runs each slot whose name has a _data twin once per row of that twin, and the other slots
// once. The rows pin the edition from 2024 to fixed figures, while the plain slots check
// properties of the scales and compare the earlier edition with TFeeCalculator. A failed check
// returns from its slot at once, so the rest of that row or loop is not run.
class TestDutyLaw : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstInstance_data();
    void firstInstance();
    void consumer_data();
    void consumer();
    void flatFees_data();
    void flatFees();
    void exactValues_data();
    void exactValues();
    void scalesAreContinuous();
    void hugeAmountsAreNotRead();
    void untilEditionMatchesOriginalSchedule();
    void courtOrderLimit_data();
    void courtOrderLimit();
};

void TestDutyLaw::firstInstance_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<TCourtKind>("court");
    QTest::addColumn<bool>("order");
    QTest::addColumn<qint64>("roubles");
    const auto G = TCourtKind::General;
    const auto A = TCourtKind::Arbitration;
    // Worked examples of the fact sheet, E1-E25.
    QTest::newRow("E1 50 000") << "50000" << G << false << 4000LL;
    QTest::newRow("E2 100 000") << "100000" << G << false << 4000LL;
    QTest::newRow("E3 100 000,50") << "100000.50" << G << false << 4000LL;
    // 23 456.78 over the 100 000 bound at 3 % is 703.7034; with the fixed 4000 that makes
    // 4703.7034, rounded to 4704.
    QTest::newRow("E4 123 456,78") << "123456.78" << G << false << 4704LL;
    QTest::newRow("E5 300 000") << "300000" << G << false << 10000LL;
    QTest::newRow("E6 450 000") << "450000" << G << false << 13750LL;
    QTest::newRow("E7 1 000 000") << "1000000" << G << false << 25000LL;
    QTest::newRow("E8 5 000 000") << "5000000" << G << false << 59000LL;
    QTest::newRow("E9 10 000 000") << "10000000" << G << false << 87000LL;
    QTest::newRow("E10 30 000 000") << "30000000" << G << false << 154000LL;
    QTest::newRow("E11 60 000 000") << "60000000" << G << false << 234000LL;
    QTest::newRow("E12 1 000 000 000") << "1000000000" << G << false << 900000LL;
    QTest::newRow("E13 arb 50 000") << "50000" << A << false << 10000LL;
    QTest::newRow("E14 arb 100 000,50") << "100000.50" << A << false << 10000LL;
    QTest::newRow("E15 arb 150 000") << "150000" << A << false << 12500LL;
    QTest::newRow("E16 arb 500 000") << "500000" << A << false << 30000LL;
    QTest::newRow("E17 arb 2 000 000") << "2000000" << A << false << 85000LL;
    QTest::newRow("E18 arb 100 000 000") << "100000000" << A << false << 975000LL;
    QTest::newRow("E19 arb 3 000 000 000") << "3000000000" << A << false << 10000000LL;
    // An order costs half the duty, and in a general court the half may fall below the 4000 floor
    // of a claim.
    QTest::newRow("E20 order 50 000") << "50000" << G << true << 2000LL;
    QTest::newRow("E21 order 450 000") << "450000" << G << true << 6875LL;
    // The duty is 4000 + 3 % of 50 030 = 5500.90 and its half 2750.45, so 2750 is due. Rounding
    // before halving would give 5501 / 2 = 2750.50 and then 2751.
    QTest::newRow("E22 order 150 030, rounded once") << "150030" << G << true << 2750LL;
    // Half of 10 000 is 5000, which the arbitration minimum for orders lifts to 8000. In the next
    // row the half of 16 000 is 8000 by itself, so the two rows meet at the minimum from both
    // sides.
    QTest::newRow("E23 arb order 100 000, minimum") << "100000" << A << true << 8000LL;
    QTest::newRow("E24 arb order 220 000") << "220000" << A << true << 8000LL;
    QTest::newRow("E25 arb order 400 000") << "400000" << A << true << 12500LL;
    // Every bracket's bounds: (lower, upper].
    QTest::newRow("empty") << "" << G << false << 4000LL;
    QTest::newRow("lone point") << "." << G << false << 4000LL;
    // A kopeck past the bound adds only 0.0003 roubles, so the sum stays at 4000. The next row
    // goes far enough, 34 x 3 % = 1.02, for the new bracket to show.
    QTest::newRow("100 000,01") << "100000.01" << G << false << 4000LL;
    QTest::newRow("100 034") << "100034" << G << false << 4001LL;
    QTest::newRow("300 000,01") << "300000.01" << G << false << 10000LL;
    QTest::newRow("500 000") << "500000" << G << false << 15000LL;
    QTest::newRow("3 000 000") << "3000000" << G << false << 45000LL;
    QTest::newRow("8 000 000") << "8000000" << G << false << 80000LL;
    QTest::newRow("24 000 000") << "24000000" << G << false << 136000LL;
    QTest::newRow("50 000 000") << "50000000" << G << false << 214000LL;
    QTest::newRow("100 000 000") << "100000000" << G << false << 314000LL;
    QTest::newRow("arb 1 000 000") << "1000000" << A << false << 55000LL;
    QTest::newRow("arb 10 000 000") << "10000000" << A << false << 325000LL;
    QTest::newRow("arb 50 000 000") << "50000000" << A << false << 725000LL;
    // Exactly 50 kopecks go up, a hair less goes down.
    QTest::newRow("tie 100 050") << "100050" << G << false << 4002LL;
    QTest::newRow("below tie 100 049,99") << "100049.99" << G << false << 4001LL;
    // A double would read this amount as 100 050 and round the duty up to 4002. Only exact
    // arithmetic sees that it is still below 4001.50.
    QTest::newRow("tie 100 049,99999999999999999999999999999999") << "100049.99999999999999999999999999999999" << G
                                                                << false << 4001LL;
    // The tie arises only after halving: the duty is 4003 and its half 2001.50, which goes up.
    QTest::newRow("order tie 100 100") << "100100" << G << true << 2002LL;
    QTest::newRow("arb tie 100 010") << "100010" << A << false << 10001LL;
    QTest::newRow("arb below tie 100 009,99") << "100009.99" << A << false << 10000LL;
    // The caps.
    QTest::newRow("general cap bound") << "490666666.67" << G << false << 900000LL;
    QTest::newRow("just under general cap") << "490000000" << G << false << 899000LL;
    // 725 000 + 0.5 % of 1 855 000 000 is exactly 10 000 000, so the scale and the cap give the
    // same sum.
    QTest::newRow("arb cap reached exactly") << "1905000000" << A << false << 10000000LL;
    // 100 roubles less take off 0.50, leaving 9 999 999.50. The tie goes up, so the sum equals the
    // cap although the cap is not reached.
    QTest::newRow("arb under cap") << "1904999900" << A << false << 9999999LL + 1;
    // Twelve digits are the longest whole part that is still read; the 400 digit rows below must
    // give the same cap without being read.
    QTest::newRow("12 nines") << "999999999999" << G << false << 900000LL;
    QTest::newRow("400 nines") << FourHundredNines << G << false << 900000LL;
    // The cap applies before halving, so the largest order costs half the cap, not the cap itself.
    QTest::newRow("400 nines, order") << FourHundredNines << G << true << 450000LL;
    QTest::newRow("arb 400 nines") << FourHundredNines << A << false << 10000000LL;
    QTest::newRow("arb 400 nines, order") << FourHundredNines << A << true << 5000000LL;
    // The text is longer than twelve digits, but only significant ones may count. Otherwise this
    // amount would be taken for a huge one and cost 900 000 instead of 4000.
    QTest::newRow("leading zeros do not count") << "0000000000000000000100000.00" << G << false << 4000LL;
}

void TestDutyLaw::firstInstance()
{
    QFETCH(QString, amount);
    QFETCH(TCourtKind, court);
    QFETCH(bool, order);
    QFETCH(qint64, roubles);
    QCOMPARE(SumToPay(amount, court, order), roubles);
}

// Up to 1 000 000 a consumer pays nothing; above it the general duty less the 25 000 due at that
// bound. For 1 500 000 that is 30 000 - 25 000 = 5000. The sum never goes negative in these rows:
// 800 000 carries a duty of 21 000, below the deduction, and still gives 0.
void TestDutyLaw::consumer_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<qint64>("roubles");
    QTest::newRow("E26 800 000") << "800000" << 0LL;
    QTest::newRow("E27 1 000 000, not over") << "1000000" << 0LL;
    QTest::newRow("E28 1 500 000") << "1500000" << 5000LL;
    QTest::newRow("E29 5 000 000") << "5000000" << 34000LL;
    QTest::newRow("E30 10 000 000") << "10000000" << 62000LL;
    QTest::newRow("1 000 000,01") << "1000000.01" << 0LL;
    QTest::newRow("tie 1 000 050") << "1000050" << 1LL;
    QTest::newRow("below tie 1 000 049,99") << "1000049.99" << 0LL;
    QTest::newRow("empty") << "" << 0LL;
    // The cap comes first and the deduction second: 900 000 - 25 000. The other order would give
    // 900 000.
    QTest::newRow("400 nines: cap less 25 000") << FourHundredNines << 875000LL;
}

void TestDutyLaw::consumer()
{
    QFETCH(QString, amount);
    QFETCH(qint64, roubles);
    QCOMPARE(ConsumerSum(amount), roubles);
}

void TestDutyLaw::flatFees_data()
{
    QTest::addColumn<TCourtKind>("court");
    QTest::addColumn<int>("instance");
    QTest::addColumn<bool>("company");
    QTest::addColumn<QList<qint64>>("fees");
    QTest::addColumn<QStringList>("provisions");
    const auto G = TCourtKind::General;
    const auto A = TCourtKind::Arbitration;
    // The instance travels as an int, so its enum needs no meta-type declaration; flatFees() casts
    // it back.
    const int appeal = int(TInstanceKind::AppealOrCassation);
    const int supervisory = int(TInstanceKind::Supervisory);
    QTest::newRow("general appeal/cassation, individual")
        << G << appeal << false << QList<qint64>{3000, 5000} << QStringList{"333.19/1/19", "333.19/1/20"};
    QTest::newRow("general appeal/cassation, organisation")
        << G << appeal << true << QList<qint64>{15000, 20000} << QStringList{"333.19/1/19", "333.19/1/20"};
    QTest::newRow("general supreme court, individual") << G << supervisory << false << QList<qint64>{7000}
                                                       << QStringList{"333.19/1/21"};
    QTest::newRow("general supreme court, organisation") << G << supervisory << true << QList<qint64>{25000}
                                                         << QStringList{"333.19/1/21"};
    QTest::newRow("arb appeal/cassation, individual")
        << A << appeal << false << QList<qint64>{10000, 20000} << QStringList{"333.21/1/19", "333.21/1/20"};
    QTest::newRow("arb appeal/cassation, organisation")
        << A << appeal << true << QList<qint64>{30000, 50000} << QStringList{"333.21/1/19", "333.21/1/20"};
    QTest::newRow("arb supreme court, individual") << A << supervisory << false << QList<qint64>{30000}
                                                   << QStringList{"333.21/1/21"};
    QTest::newRow("arb supreme court, organisation") << A << supervisory << true << QList<qint64>{80000}
                                                     << QStringList{"333.21/1/21"};
    // The first instance is charged by the scale, not by a flat fee, so the list must come back
    // empty rather than fail.
    QTest::newRow("first instance has none") << G << int(TInstanceKind::First) << false << QList<qint64>{}
                                             << QStringList{};
    QTest::newRow("no instance has none") << A << int(TInstanceKind::None) << true << QList<qint64>{}
                                          << QStringList{};
}

void TestDutyLaw::flatFees()
{
    QFETCH(TCourtKind, court);
    QFETCH(int, instance);
    QFETCH(bool, company);
    QFETCH(QList<qint64>, fees);
    QFETCH(QStringList, provisions);
    QList<qint64> gotFees;
    QStringList gotProvisions;
    // One instance kind may yield several fees, as appeal and cassation do here. Both lists are
    // filled in the order FlatFees returns, and the comparison is sensitive to that order, so fees
    // and provisions stay paired.
    for (const TFlatFee &fee : FlatFees(EditionFrom2024, court, TInstanceKind(instance))) {
        gotFees << FeeFor(fee, company);
        gotProvisions << QStringLiteral("%1/%2/%3")
                             .arg(QLatin1String(fee.Provision.Article))
                             .arg(fee.Provision.Point)
                             .arg(fee.Provision.SubPoint);
    }
    QCOMPARE(gotFees, fees);
    QCOMPARE(gotProvisions, provisions);
}

// These rows look at the duty before rounding to roubles, where an error too small to change the
// payable sum would still show.
void TestDutyLaw::exactValues_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<TCourtKind>("court");
    QTest::addColumn<bool>("order");
    QTest::addColumn<QString>("exact");
    const auto G = TCourtKind::General;
    QTest::newRow("E3") << "100000.50" << G << false << "4000.015";
    QTest::newRow("E4") << "123456.78" << G << false << "4703.7034";
    QTest::newRow("E22 half of the unrounded duty") << "150030" << G << true << "2750.45";
    QTest::newRow("0,35 % on kopecks") << "8000000.01" << G << false << "80000.000035";
    // The added fraction lies far beyond the roughly 17 significant digits of a double, so it
    // survives only if the decimal keeps every digit.
    QTest::newRow("long fraction kept") << "8000000.000000000000000000001" << G << false
                                        << "80000.0000000000000000000000035";
    // The scale alone would give 900 000.000005; the exact value is cut to the cap as well, not
    // just the rounded sum.
    QTest::newRow("cap stands") << "490666666.67" << G << false << "900000";
}

void TestDutyLaw::exactValues()
{
    QFETCH(QString, amount);
    QFETCH(TCourtKind, court);
    QFETCH(bool, order);
    QFETCH(QString, exact);
    const TFirstInstanceDuty duty =
        FirstInstanceDuty(EditionFrom2024, court, TClaimPrice::FromDigits(amount.toStdString()), order);
    // Compared as text, since converting to a double would hide differences in the last digits.
    QCOMPARE(QString::fromStdString(duty.Exact.ToString()), exact);
}

// Each bracket's fixed part is the previous bracket's duty at its upper bound,
// so a mistyped figure shows as a jump.
void TestDutyLaw::scalesAreContinuous()
{
    const std::pair<const char *, const TDutyScale *> scales[] = {
        {"general from 2024", &EditionFrom2024.General.Claim},
        {"arbitration from 2024", &EditionFrom2024.Arbitration.Claim},
        {"general until 2024", &EditionUntil2024.General.Claim},
        {"arbitration until 2024", &EditionUntil2024.Arbitration.Claim},
    };
    for (const auto &[name, scale] : scales) {
        // The first bracket must start at zero, or small amounts would belong to no bracket.
        QVERIFY2(scale->Brackets.front().Above == 0, name);
        QVERIFY2(scale->Cap > 0, name); // huge amounts rely on it
        for (std::size_t i = 1; i < scale->Brackets.size(); ++i) {
            const TDutyBracket &previous = scale->Brackets[i - 1];
            const TDutyBracket &bracket = scale->Brackets[i];
            // Bounds must strictly rise; two equal ones would leave a bracket that no amount can
            // fall into.
            QVERIFY2(bracket.Above > previous.Above, name);
            // For example, 4000 at 100 000 plus 3 % of the next 200 000 gives 10 000, which must
            // be the fixed part above 300 000. The sums are exact decimals, so equality needs no
            // tolerance.
            const TExactDecimal atBound = TExactDecimal::Whole(previous.Fixed)
                                          + TExactDecimal::Whole(bracket.Above - previous.Above).TimesRate(previous.Rate);
            QVERIFY2(atBound == TExactDecimal::Whole(bracket.Fixed),
                     qPrintable(QStringLiteral("%1: jump at %2").arg(QLatin1String(name)).arg(bracket.Above)));
        }
        // The cap is reached below the amounts that are not read at all.
        const TClaimPrice largestRead = TClaimPrice::FromDigits(std::string(TClaimPrice::MaxWholeDigits, '9'));
        // An amount one digit longer is charged the cap unread. If the scale had not reached its
        // cap by here, the duty would jump at that length.
        QVERIFY2(ApplyScale(*scale, largestRead).Capped, name);
    }
}

void TestDutyLaw::hugeAmountsAreNotRead()
{
    QVERIFY(TClaimPrice::FromDigits(FourHundredNines.toStdString()).BeyondCaps);
    // The smallest amount with thirteen whole digits, and so the first one past the limit. The
    // next two checks show that kopecks and leading zeros do not use up digits.
    QVERIFY(TClaimPrice::FromDigits("1000000000000").BeyondCaps);
    QVERIFY(!TClaimPrice::FromDigits("999999999999.99").BeyondCaps);
    QVERIFY(!TClaimPrice::FromDigits("000000000000000000001.5").BeyondCaps);
}

// The edition until 08.09.2024 explains the original schedule's figures: its
// exact value must be the one the schedule rounds to double.
void TestDutyLaw::untilEditionMatchesOriginalSchedule()
{
    // The fixed seed makes a failing amount come up again on the next run.
    std::mt19937_64 random(20240909);
    // In kopecks, so amounts go up to 40 000 000 roubles.
    std::uniform_int_distribution<std::int64_t> kopecks(0, 4'000'000'000LL);
    QStringList amounts{"0", "10000", "20000", "20000.5", "100000", "100000.5", "200000", "200001", "1000000",
                        "1000025", "2000000", "10360000", "35400000", "99999999"};
    for (int i = 0; i < 20000; ++i) {
        // The shift cycles through 0, 6, 12, 18 and 24 bits, which brings the top of the range
        // from 40 000 000 roubles down to about 625 000, 9765, 152 and 2.38. Unshifted draws alone
        // would hardly ever land in the lowest brackets.
        const std::int64_t k = kopecks(random) >> (i % 5 * 6); // small amounts as well
        // The kopecks need their leading zero: 105 must become 1.05, not 1.5.
        amounts << QStringLiteral("%1.%2").arg(k / 100).arg(k % 100, 2, 10, QLatin1Char('0'));
    }
    for (const QString &amount : std::as_const(amounts)) {
        const TClaimPrice price = TClaimPrice::FromDigits(amount.toStdString());
        // Both sides start from the same text, but the schedule takes a double, so its input may
        // already be slightly off.
        const double p = amount.toDouble();
        const struct {
            TCourtKind court;
            bool order;
            double fee;
        } cases[] = {
            {TCourtKind::General, false, TFeeCalculator::CalculateFee(p, 1, true, false, false)},
            {TCourtKind::General, true, TFeeCalculator::CalculateFee(p, 1, true, false, true)},
            {TCourtKind::Arbitration, false, TFeeCalculator::CalculateFee(p, 1, false, false, false)},
            {TCourtKind::Arbitration, true, TFeeCalculator::CalculateFee(p, 1, false, false, true)},
        };
        for (const auto &c : cases) {
            const double exact =
                std::stod(FirstInstanceDuty(EditionUntil2024, c.court, price, c.order).Exact.ToString());
            // The schedule works in extended precision from the double amount:
            // a few units in the last place of a double apart at most.
            QVERIFY2(std::fabs(exact - c.fee) <= 1e-9 * std::max(1.0, exact),
                     qPrintable(QStringLiteral("%1 court %2 order %3: %4 vs %5")
                                    .arg(amount)
                                    .arg(int(c.court))
                                    .arg(c.order)
                                    .arg(exact, 0, 'f', 6)
                                    .arg(c.fee, 0, 'f', 6)));
        }
        // The tolerance here is absolute, a millionth of a rouble, whatever the size of the
        // amount.
        const double consumer = std::stod(ConsumerDuty(EditionUntil2024, price).Exact.ToString());
        QVERIFY2(std::fabs(consumer - TFeeCalculator::calculateFeeConsumer(p, 1, false, false)) <= 1e-6,
                 qPrintable(amount));
    }
    // Higher instances: the flat fees, payer by payer.
    for (const bool company : {false, true})
        for (const auto court : {TCourtKind::General, TCourtKind::Arbitration})
            for (const auto [instance, index] : {std::pair{TInstanceKind::AppealOrCassation, 2},
                                                 std::pair{TInstanceKind::Supervisory, 3}}) {
                const auto fees = FlatFees(EditionUntil2024, court, instance);
                // This edition holds one flat fee for each instance kind. The check also guards
                // front() below, since a failure returns before an empty list is touched.
                QCOMPARE(fees.size(), std::size_t(1));
                QCOMPARE(double(FeeFor(fees.front(), company)),
                         TFeeCalculator::CalculateFee(0, std::int16_t(index), court == TCourtKind::General, company,
                                                      false));
            }
}

// A court order only up to 500 000 in a court of general jurisdiction
// (ч. 1 ст. 121 ГПК РФ); no limit is held for arbitration courts.
void TestDutyLaw::courtOrderLimit_data()
{
    QTest::addColumn<TCourtKind>("court");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("past");
    QTest::newRow("at the limit") << TCourtKind::General << "500000" << false;
    // The limit itself is still allowed, and the kopecks count: comparing whole roubles only would
    // let this amount through.
    QTest::newRow("a kopeck over") << TCourtKind::General << "500000.01" << true;
    QTest::newRow("600 000") << TCourtKind::General << "600000" << true;
    // An amount too long to be read must still count as over the limit.
    QTest::newRow("beyond the caps") << TCourtKind::General << FourHundredNines << true;
    QTest::newRow("arbitration, none held") << TCourtKind::Arbitration << "600000" << false;
}

void TestDutyLaw::courtOrderLimit()
{
    QFETCH(TCourtKind, court);
    QFETCH(QString, amount);
    // QTEST compares with the "past" column directly, which is why that column is not fetched
    // above.
    QTEST(IsPastCourtOrderLimit(court, TClaimPrice::FromDigits(amount.toStdString())), "past");
    // A court without a limit is reported as a null pointer, so callers have to test the result
    // before using it.
    const TCourtOrderLimit *general = CourtOrderLimitFor(TCourtKind::General);
    QVERIFY(general);
    QCOMPARE(general->Roubles, std::int64_t(500'000));
    QCOMPARE(QString::fromUtf8(general->Provision), QStringLiteral("ч.\u00a01 ст.\u00a0121 ГПК РФ"));
    QVERIFY(!CourtOrderLimitFor(TCourtKind::Arbitration));
}

// No application object is created, so tests added here cannot rely on an event loop or on
// widgets. The moc include after it is needed because the Q_OBJECT class is defined in a source
// file.
QTEST_APPLESS_MAIN(TestDutyLaw)
#include "tst_dutylaw.moc"
