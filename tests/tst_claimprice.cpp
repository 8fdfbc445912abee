// The price of a money claim: interest under ст. 395 ГК РФ and contractual
// penalties to a day, period by period, with payments, additions, moratoria and
// rates the person gives; the key-rate table as data; the duty of the price.
// Every figure below is worked by hand in its comment.

#include <QTest>

#include "claimprice/ClaimAccrual.h"
#include "claimprice/ClaimPriceDuty.h"
#include "claimprice/KeyRateTable.h"
#include "claimprice/Moratoria.h"
#include "claimprice/PastedKeyRates.h"
#include "claimprice/RateSchedule.h"
#include "fees/DutyEdition.h"
#include "wording/ClaimPriceExplanation.h"

namespace {

// Takes day.month.year with both zeros in place, such as "05.02.2025". Text that doesn't match
// gives an invalid QDate, not an error, so a mistyped date shows up later as a strange refusal or
// row.
QDate D(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

// Digits are written plain, with a point and no grouping. The tests get a negative value by
// subtracting from a default TExactDecimal, as the CutTo check does.
TExactDecimal M(const char *digits)
{
    return TExactDecimal::FromDigits(digits);
}

QString Kopecks(const TExactDecimal &value)
{
    // Two decimals are the minimum, not the limit: 100000 prints as "100000.00", but a value
    // carrying more decimals prints them all. A total that was not rounded to the kopeck therefore
    // fails the comparison instead of being hidden by the formatting. The 2u must stay unsigned,
    // since std::max needs both arguments of one type.
    return QString::fromStdString(value.ToFixed(std::max(2u, value.Decimals())));
}

// A row as a court's table prints it: from-to days debt rate yeardays amount [what].
QString RowText(const TAccrualPeriod &row)
{
    // The debt goes through ToString, so whole roubles print without decimals, while the amount
    // goes through Kopecks. RateText is taken as the calculation wrote it, which puts forms such
    // as "1/300×19.00%" under test too. YearDays prints as 0 for penalties that don't divide by
    // the length of a year.
    QString text = row.From.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('-') +
                   row.To.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + QString::number(row.Days) +
                   QLatin1Char(' ') + QString::fromStdString(row.Debt.ToString()) + QLatin1Char(' ') +
                   QString::fromStdString(row.RateText) + QLatin1Char(' ') + QString::number(row.YearDays) +
                   QLatin1Char(' ') + Kopecks(row.Amount);
    // One mark at most is added, and the kind of the row goes before the CutByCap flag. " cut"
    // therefore means an ordinary row that still earned something, but less than its days would
    // give.
    if (row.Kind == TPeriodKind::Moratorium)
        text += row.Moratorium == TMoratoriumKind::Of2022 ? QStringLiteral(" m2022") : QStringLiteral(" m2020");
    else if (row.Kind == TPeriodKind::CapReached)
        text += QStringLiteral(" cap");
    else if (row.CutByCap)
        text += QStringLiteral(" cut");
    return text;
}

QStringList RowsText(const TClaimResult &result)
{
    // The order of Periods is kept, so a comparison of the lists also checks the order of the rows
    // and not just their content.
    QStringList rows;
    for (const TAccrualPeriod &row : result.Periods)
        rows << RowText(row);
    return rows;
}

// Leaves Kind, the moratorium setting and the rate fields at their defaults, so the tests built on
// it also pin those defaults: interest, with the 2022 moratorium applied. The due day itself earns
// nothing and the To day is counted: due 31.12.2023 and To 31.12.2024 give 366 days.
TClaimInput Interest(const char *debt, const char *due, const char *to)
{
    TClaimInput input;
    input.Debt = M(debt);
    input.Due = D(due);
    input.To = D(to);
    return input;
}

// Starts from Interest and switches the kind. No cap is set here, so a test that wants one fills
// in Cap and CapValue together afterwards.
TClaimInput Penalty(const char *debt, const char *due, const char *to, TPenaltyBasis basis, const char *percent)
{
    TClaimInput input = Interest(debt, due, to);
    input.Kind = TAccrualKind::Penalty;
    input.Penalty.Basis = basis;
    // A null percent leaves the field at its default, which is what the key-rate-share cases use.
    // The text "0" is different: it sets a zero rate, and the calculation refuses it.
    if (percent)
        input.Penalty.Percent = M(percent);
    return input;
}

} // namespace

// Lets QTest keep a TClaimInput in a data table, which stores its cells by metatype. The macro has
// to stand at global scope, outside the unnamed namespace, and ahead of the first addColumn or
// QFETCH of the type.
Q_DECLARE_METATYPE(TClaimInput)

class TestClaimPrice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest finds tests through the meta-object and runs these slots in the order they are
    // declared. A new test function that isn't declared here as a slot doesn't run.
    void workedExample();
    // A slot with the _data suffix is not a test. QTest calls it to fill the table, then runs the
    // slot of the same name once for every row.
    void cases_data();
    void cases();
    void keyRateTableIsTheFactSheets();
    void keyRateDaysAreWorkingDays();
    void givenRates();
    void refusals_data();
    void refusals();
    void dutyOfThePrice();
    void exactQuotientRoundsHalfUp();
    void exactDecimalPastItsSmallForm();
    void pastedRates_data();
    void pastedRates();
    void pastedRatesFaults();
    void wordsOfTheResult();
};

// 100 000 × (0,16·210 + 0,18·49 + 0,19·42 + 0,21·65) ÷ 366 = 17 500,00 exactly;
// the rows shown to the kopeck (9180,33 + 2409,84 + 2180,33 + 3729,51) make 17 500,01.
void TestClaimPrice::workedExample()
{
    // The period covers the whole of 2024, so the row days must add up to the year: 210 + 49 + 42
    // + 65 = 366.
    const TClaimResult result = ComputeClaim(Interest("100000", "31.12.2023", "31.12.2024"));
    QVERIFY(result.Computed());
    QCOMPARE(RowsText(result), QStringList({
                                   "01.01.2024-28.07.2024 210 100000 16.00% 366 9180.33",
                                   "29.07.2024-15.09.2024 49 100000 18.00% 366 2409.84",
                                   "16.09.2024-27.10.2024 42 100000 19.00% 366 2180.33",
                                   "28.10.2024-31.12.2024 65 100000 21.00% 366 3729.51",
                               }));
    // The total is rounded once, from the exact sum. Adding up the rounded rows instead would miss
    // this figure by a kopeck, which is why the sum of the shown rows is reported separately in
    // the notes.
    QCOMPARE(Kopecks(result.Total), QStringLiteral("17500.00"));
    QCOMPARE(Kopecks(result.Notes.ShownRowsSum), QStringLiteral("17500.01"));
    QVERIFY(result.Notes.RowsDifferFromTotal);
    // Outstanding is the debt alone, without interest. The price adds the total to it: 100 000 +
    // 17 500 = 117 500.
    QCOMPARE(Kopecks(result.Outstanding), QStringLiteral("100000.00"));
    QCOMPARE(Kopecks(result.Price), QStringLiteral("117500.00"));
    // The built-in table covers all of 2024 and the 2022 moratorium ended before the first accrued
    // day, so none of these notes may be raised.
    QVERIFY(!result.Notes.GivenRateUsed && !result.Notes.HeldRateUsed && !result.Notes.Moratorium2022Applied);
    // These flags mark conventions of the calculation, not events in the input: PaymentDayCounted
    // is set although this claim has no payments. wordsOfTheResult checks that they reach the
    // printed notes.
    QVERIFY(result.Notes.OneSource.YearDays && result.Notes.OneSource.FromDayAfterDue &&
            result.Notes.OneSource.PaymentDayCounted);
}

void TestClaimPrice::cases_data()
{
    // Total and price are kept as text in the form Kopecks gives, with a point and two decimals,
    // so a missing rounding is caught as well as a wrong figure.
    QTest::addColumn<TClaimInput>("input");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("price");

    // 10 000 × 0,16 × 1/365 = 4,3836; × 2/366 = 8,7432; 13,1268 → 13,13.
    QTest::newRow("year boundary into a leap year")
        << Interest("10000", "30.12.2023", "02.01.2024")
        << QStringList{"31.12.2023-31.12.2023 1 10000 16.00% 365 4.38", "01.01.2024-02.01.2024 2 10000 16.00% 366 8.74"}
        << "13.13" << "10013.13";

    // The day of payment accrues on the whole debt; the rate changes that same day.
    // 50 000 × 0,16 × 3/366 = 65,5738; 50 000 × 0,18 × 1/366 = 24,5902;
    // 30 000 × 0,18 × 2/366 = 29,5082; 119,6721 → 119,67.
    {
        // The two changes take hold on different days. The new rate works from 29.07 itself, the
        // smaller debt from 30.07, so 29.07 has to stand as a row of its own: old debt, new rate.
        TClaimInput input = Interest("50000", "25.07.2024", "31.07.2024");
        input.Payments = {{D("29.07.2024"), M("20000")}};
        QTest::newRow("payment on a rate change day")
            << input
            << QStringList{"26.07.2024-28.07.2024 3 50000 16.00% 366 65.57",
                           "29.07.2024-29.07.2024 1 50000 18.00% 366 24.59",
                           "30.07.2024-31.07.2024 2 30000 18.00% 366 29.51"}
            << "119.67" << "30119.67";
    }
    // 10 000 × 0,21 × 29/365 = 166,8493; 15 000 × 0,21 × 9/365 = 77,6712; 244,5205.
    {
        // The 29 days are the 28 of February and 01.03 itself. The price counts the added sum as
        // debt: 10 000 + 5 000 + 244,52 = 15 244,52.
        TClaimInput input = Interest("10000", "31.01.2025", "10.03.2025");
        input.Additions = {{D("01.03.2025"), M("5000")}};
        QTest::newRow("addition accrues from the next day")
            << input
            << QStringList{"01.02.2025-01.03.2025 29 10000 21.00% 365 166.85",
                           "02.03.2025-10.03.2025 9 15000 21.00% 365 77.67"}
            << "244.52" << "15244.52";
    }
    // Due before 01.04.2022: nothing from 01.04 to 01.10.2022; 02.10-31.10 at 7,5 %:
    // 100 000 × 0,075 × 30/365 = 616,4384.
    const QStringList moratorium2022{
        "01.04.2022-10.04.2022 10 100000 20.00% 365 0.00 m2022",
        "11.04.2022-03.05.2022 23 100000 17.00% 365 0.00 m2022",
        "04.05.2022-26.05.2022 23 100000 14.00% 365 0.00 m2022",
        "27.05.2022-13.06.2022 18 100000 11.00% 365 0.00 m2022",
        "14.06.2022-24.07.2022 41 100000 9.50% 365 0.00 m2022",
        "25.07.2022-18.09.2022 56 100000 8.00% 365 0.00 m2022",
        "19.09.2022-01.10.2022 13 100000 7.50% 365 0.00 m2022",
        "02.10.2022-31.10.2022 30 100000 7.50% 365 616.44"};
    // The resting days are still listed, split at every rate change, with a zero amount: 184 days
    // in seven rows. The rate is 7,50 on both sides of 01.10.2022, yet the row breaks there
    // because accrual resumes the next day. The debt stays whole in the price.
    QTest::newRow("2022 moratorium on") << Interest("100000", "31.03.2022", "31.10.2022") << moratorium2022
                                        << "616.44" << "100616.44";
    // Off: 100 000 ÷ 365 × (0,20·10 + 0,17·23 + 0,14·23 + 0,11·18 + 0,095·41 + 0,08·56 + 0,075·43)
    // = 100 000 × 22,71 ÷ 365 = 6221,9178.
    {
        // With the moratorium off, the break after 01.10.2022 remains: the 43 days at 7,50 still
        // come as rows of 13 and 30 days. A change that merges neighbouring rows of equal rate
        // would alter this table but not the total.
        TClaimInput input = Interest("100000", "31.03.2022", "31.10.2022");
        input.Moratorium = TMoratoriumSetting::Off;
        QTest::newRow("2022 moratorium off")
            << input
            << QStringList{"01.04.2022-10.04.2022 10 100000 20.00% 365 547.95",
                           "11.04.2022-03.05.2022 23 100000 17.00% 365 1071.23",
                           "04.05.2022-26.05.2022 23 100000 14.00% 365 882.19",
                           "27.05.2022-13.06.2022 18 100000 11.00% 365 542.47",
                           "14.06.2022-24.07.2022 41 100000 9.50% 365 1067.12",
                           "25.07.2022-18.09.2022 56 100000 8.00% 365 1227.40",
                           "19.09.2022-01.10.2022 13 100000 7.50% 365 267.12",
                           "02.10.2022-31.10.2022 30 100000 7.50% 365 616.44"}
            << "6221.92" << "106221.92";
    }
    // Due on 01.04.2022: arose during the moratorium, accrues: 100 000 × 0,20 × 9/365 = 493,1507.
    QTest::newRow("obligation after 01.04.2022")
        << Interest("100000", "01.04.2022", "10.04.2022")
        << QStringList{"02.04.2022-10.04.2022 9 100000 20.00% 365 493.15"} << "493.15" << "100493.15";
    // A sum due before and one after 01.04.2022: only the older one rests.
    // 5 000 × 0,20 × 5/365 = 13,6986 on the later sum alone.
    {
        // Once the second sum accrues, the same five days appear twice, first for the older part
        // of the debt and then for the later one. The days of the rows therefore can't be added up
        // to get the length of the claim. Debt in such a row is that part, not the whole 15 000.
        TClaimInput input = Interest("10000", "31.03.2022", "10.04.2022");
        input.Additions = {{D("05.04.2022"), M("5000")}};
        QTest::newRow("moratorium covers the older sum only")
            << input
            << QStringList{"01.04.2022-05.04.2022 5 10000 20.00% 365 0.00 m2022",
                           "06.04.2022-10.04.2022 5 10000 20.00% 365 0.00 m2022",
                           "06.04.2022-10.04.2022 5 5000 20.00% 365 13.70"}
            << "13.70" << "15013.70";
    }
    // The 2020 one only when asked: 10 000 × 0,06 × 5/366 = 8,1967, then nothing.
    {
        // The first five days come before the 2020 moratorium, which starts on 06.04.2020, and so
        // they earn interest. It runs past the end of this claim, so accrual doesn't resume in the
        // table.
        TClaimInput input = Interest("10000", "31.03.2020", "30.04.2020");
        input.Moratorium = TMoratoriumSetting::With2020;
        QTest::newRow("2020 moratorium asked")
            << input
            << QStringList{"01.04.2020-05.04.2020 5 10000 6.00% 366 8.20",
                           "06.04.2020-26.04.2020 21 10000 6.00% 366 0.00 m2020",
                           "27.04.2020-30.04.2020 4 10000 5.50% 366 0.00 m2020"}
            << "8.20" << "10008.20";
    }
    // Not asked: 10 000 × (0,06 × 26 + 0,055 × 4) ÷ 366 = 48,6339.
    QTest::newRow("2020 moratorium not asked")
        << Interest("10000", "31.03.2020", "30.04.2020")
        << QStringList{"01.04.2020-26.04.2020 26 10000 6.00% 366 42.62",
                       "27.04.2020-30.04.2020 4 10000 5.50% 366 6.01"}
        << "48.63" << "10048.63";
    // 0,5 % a day: 10 000 × 0,005 × 10 = 500; then 6 000 × 0,005 × 18 = 540, cut to the
    // 200 left of the cap of 700.
    {
        // The row that meets the cap keeps its full 18 days and loses money, not days: at 30 a day
        // the remaining 200 would be used up during the seventh day. The price takes the debt left
        // after the payment: 6 000 + 700.
        TClaimInput input = Penalty("10000", "31.01.2025", "28.02.2025", TPenaltyBasis::PercentPerDay, "0.5");
        input.Payments = {{D("10.02.2025"), M("4000")}};
        input.Penalty.Cap = TPenaltyCap::Sum;
        input.Penalty.CapValue = M("700");
        QTest::newRow("penalty a day with a cap")
            << input
            << QStringList{"01.02.2025-10.02.2025 10 10000 0.50%/день 0 500.00",
                           "11.02.2025-28.02.2025 18 6000 0.50%/день 0 200.00 cut"}
            << "700.00" << "6700.00";
    }
    // 0,1 % a day for 150 days is 15 000, more than 10 % of 100 000: the cap.
    {
        // The row covers 151 days at 100 a day, which is 15 100, and it is cut to 10 000.
        TClaimInput input = Penalty("100000", "31.12.2024", "31.05.2025", TPenaltyBasis::PercentPerDay, "0.1");
        input.Penalty.Cap = TPenaltyCap::ShareOfDebt;
        // How CapValue is read depends on Cap: here 10 is a per cent of the debt, while under
        // TPenaltyCap::Sum the value is money.
        input.Penalty.CapValue = M("10");
        QTest::newRow("cap as a share of the debt")
            << input
            << QStringList{"01.01.2025-31.05.2025 151 100000 0.10%/день 0 10000.00 cut"} << "10000.00"
            << "110000.00";
    }
    // 1/300 of each period's rate: 30 000 × 0,19 × 12/300 = 228; 30 000 × 0,21 × 9/300 = 189.
    QTest::newRow("key rate share per period")
        << Penalty("30000", "15.10.2024", "05.11.2024", TPenaltyBasis::KeyRateShare, nullptr)
        << QStringList{"16.10.2024-27.10.2024 12 30000 1/300×19.00% 0 228.00",
                       "28.10.2024-05.11.2024 9 30000 1/300×21.00% 0 189.00"}
        << "417.00" << "30417.00";
    // The one rate of 05.11.2024: 30 000 × 0,21 × 21/300 = 441.
    {
        // With one fixed day for the rate, the change on 28.10.2024 no longer splits the period:
        // one row of 21 days instead of rows of 12 and 9. The result is 441 where the rate of each
        // period gives 417.
        TClaimInput input = Penalty("30000", "15.10.2024", "05.11.2024", TPenaltyBasis::KeyRateShare, nullptr);
        input.Penalty.RateOn = D("05.11.2024");
        QTest::newRow("key rate share at one day's rate")
            << input << QStringList{"16.10.2024-05.11.2024 21 30000 1/300×21.00% 0 441.00"} << "441.00"
            << "30441.00";
    }
    // 36 % a year over 366: 10 000 × 0,36 × 31/366 = 304,9180.
    QTest::newRow("penalty a year")
        << Penalty("10000", "31.12.2023", "31.01.2024", TPenaltyBasis::PercentPerYear, "36")
        << QStringList{"01.01.2024-31.01.2024 31 10000 36.00% 366 304.92"} << "304.92" << "10304.92";
    // Paid in full on 05.02.2025: interest to that day, nothing outstanding.
    // 20 000 × 0,21 × 5/365 = 57,5342.
    {
        // The claim runs to 28.02.2025, but the table stops on the day of the payment: no rows
        // with a zero debt follow. The price is then the interest alone.
        TClaimInput input = Interest("20000", "31.01.2025", "28.02.2025");
        input.Payments = {{D("05.02.2025"), M("20000")}};
        QTest::newRow("paid in full")
            << input << QStringList{"01.02.2025-05.02.2025 5 20000 21.00% 365 57.53"} << "57.53" << "57.53";
    }
}

void TestClaimPrice::cases()
{
    QFETCH(TClaimInput, input);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    QFETCH(QString, price);
    const TClaimResult result = ComputeClaim(input);
    // A refusal is caught first and its problem number printed. Otherwise the failure would show
    // up as a difference in the rows and say nothing about the cause.
    QVERIFY2(result.Computed(), qPrintable(QString::number(int(result.Refusal.Problem))));
    QCOMPARE(RowsText(result), rows);
    QCOMPARE(Kopecks(result.Total), total);
    QCOMPARE(Kopecks(result.Price), price);
    // A batch asks for the totals alone: the same totals, no table.
    input.TotalsOnly = true;
    // QFETCH made a local copy of the input, so changing it above doesn't touch the data row. Both
    // runs must agree on whether the cap was reached, so that note can't depend on the rows being
    // kept.
    const TClaimResult totals = ComputeClaim(input);
    QCOMPARE(Kopecks(totals.Total), total);
    QCOMPARE(Kopecks(totals.Price), price);
    QVERIFY(totals.Periods.empty());
    QCOMPARE(totals.Notes.CapReached, result.Notes.CapReached);
}

// The fact sheet's table, copied here as it stands there, row by row.
void TestClaimPrice::keyRateTableIsTheFactSheets()
{
    // The entries are compared as text, so the spelling matters: a comma, two decimals and no
    // padding before the rate. They stand in order of date, as the table in the program must.
    const char *const factSheet[] = {
        "03.08.2015 11,00", "14.06.2016 10,50", "19.09.2016 10,00", "27.03.2017 9,75",  "02.05.2017 9,25",
        "19.06.2017 9,00",  "18.09.2017 8,50",  "30.10.2017 8,25",  "18.12.2017 7,75",  "12.02.2018 7,50",
        "26.03.2018 7,25",  "17.09.2018 7,50",  "17.12.2018 7,75",  "17.06.2019 7,50",  "29.07.2019 7,25",
        "09.09.2019 7,00",  "28.10.2019 6,50",  "16.12.2019 6,25",  "10.02.2020 6,00",  "27.04.2020 5,50",
        "22.06.2020 4,50",  "27.07.2020 4,25",  "22.03.2021 4,50",  "26.04.2021 5,00",  "15.06.2021 5,50",
        "26.07.2021 6,50",  "13.09.2021 6,75",  "25.10.2021 7,50",  "20.12.2021 8,50",  "14.02.2022 9,50",
        "28.02.2022 20,00", "11.04.2022 17,00", "04.05.2022 14,00", "27.05.2022 11,00", "14.06.2022 9,50",
        "25.07.2022 8,00",  "19.09.2022 7,50",  "24.07.2023 8,50",  "15.08.2023 12,00", "18.09.2023 13,00",
        "30.10.2023 15,00", "18.12.2023 16,00", "29.07.2024 18,00", "16.09.2024 19,00", "28.10.2024 21,00",
        "09.06.2025 20,00", "28.07.2025 18,00", "15.09.2025 17,00", "27.10.2025 16,50", "22.12.2025 16,00",
        "16.02.2026 15,50", "23.03.2026 15,00", "27.04.2026 14,50", "22.06.2026 14,25", "27.07.2026 14,00",
    };
    const auto rows = KeyRateRows();
    // Must come before the loop: QCOMPARE leaves the function on a mismatch, so factSheet[i] is
    // not read past its end when the table has more rows than the sheet.
    QCOMPARE(rows.size(), std::size(factSheet));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The rate is held as a whole number of hundredths of a per cent: 1425 gives "14" and
        // "25". The remainder is padded to two digits, so 1100 prints as "11,00" and not "11,0".
        const QString mine = rows[i].From().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
                             QString::number(rows[i].Hundredths / 100) + QLatin1Char(',') +
                             QStringLiteral("%1").arg(rows[i].Hundredths % 100, 2, 10, QLatin1Char('0'));
        QCOMPARE(mine, QString::fromUtf8(factSheet[i]));
    }
    // The last rate starts on 27.07.2026 but counts as known up to this later day. The first day
    // without a rate, 01.11.2026 in the refusals, follows from it. A new row in the table may need
    // this day moved too, and the tests that use it.
    QCOMPARE(KeyRateKnownTo(), D("31.10.2026"));
    // The table's first row is from 2015, but interest takes rates from it only from this day on.
    // That is why earlier days are refused unless the person gives a rate.
    QCOMPARE(InterestAtKeyRateFrom(), D("01.08.2016"));
    // Both ends are inclusive: nothing accrues on 01.10.2022, and 02.10.2022 is the first day that
    // earns again.
    QCOMPARE(MoratoriumOf(TMoratoriumKind::Of2022).From, D("01.04.2022"));
    QCOMPARE(MoratoriumOf(TMoratoriumKind::Of2022).To, D("01.10.2022"));
    QCOMPARE(MoratoriumOf(TMoratoriumKind::Of2020).From, D("06.04.2020"));
    QCOMPARE(MoratoriumOf(TMoratoriumKind::Of2020).To, D("07.01.2021"));
}

// The rate takes effect on the working day after a Friday's decision: a Monday,
// but for the days the fact sheet names. A decision day typed in instead fails here.
void TestClaimPrice::keyRateDaysAreWorkingDays()
{
    // The days the fact sheet explains singly. Being named doesn't mean the day isn't a Monday:
    // 28.02.2022 is one.
    const QList<QDate> named{D("14.06.2016"), D("02.05.2017"), D("15.06.2021"), D("14.06.2022"),
                             D("04.05.2022"), D("28.02.2022"), D("27.05.2022"), D("15.08.2023")};
    for (const TKeyRateRow &row : KeyRateRows()) {
        const QDate day = row.From();
        const QString what = day.toString(QStringLiteral("dd.MM.yyyy"));
        // QDate numbers the days from Monday as 1, so 6 and 7 are the weekend.
        QVERIFY2(day.dayOfWeek() <= 5, qPrintable(what + QStringLiteral(" is not a working day")));
        QVERIFY2(day.dayOfWeek() == 1 || named.contains(day),
                 qPrintable(what + QStringLiteral(" is neither a Monday nor a day the fact sheet names")));
        // Works in both directions: a named day must have a note, and a row with a note must be
        // named. A new row with a note therefore needs its day added to the list above. Note is
        // read through its first character, so a row without a note holds an empty string, not a
        // null pointer.
        QVERIFY2(named.contains(day) == (*row.Note != '\0'), qPrintable(what));
    }
}

void TestClaimPrice::givenRates()
{
    // A row after the table: the last rate held to the day before it, on the person's
    // word; the given table is known to its last row, then held on as the person says.
    // 100 000 × 0,14 × 50/365 = 1917,8082; 100 000 × 0,135 × 1/365 = 36,9863;
    // × 10/365 = 369,8630; 2324,6575.
    TClaimInput input = Interest("100000", "31.10.2026", "31.12.2026");
    // The later row is given first, so the calculation must not rely on the order in which the
    // person typed them.
    input.GivenRates = {{D("21.12.2026"), M("13.5")}, {D("27.07.2026"), M("14")}};
    TClaimResult result = ComputeClaim(input);
    // Without a day to hold to, the last given rate is good for its own first day, 21.12.2026, and
    // no further. The day named in the refusal is therefore the 22nd.
    QCOMPARE(result.Refusal.Problem, TClaimProblem::NoRate);
    QCOMPARE(result.Refusal.Day, D("22.12.2026"));
    input.RateHeldTo = D("31.12.2026");
    result = ComputeClaim(input);
    QVERIFY(result.Computed());
    // The rate is 13,50 in the last two rows, but they stay apart because one day has a given rate
    // and the other ten a held one. Merging them by rate would lose the origin that is checked
    // below.
    QCOMPARE(RowsText(result), QStringList({"01.11.2026-20.12.2026 50 100000 14.00% 365 1917.81",
                                             "21.12.2026-21.12.2026 1 100000 13.50% 365 36.99",
                                             "22.12.2026-31.12.2026 10 100000 13.50% 365 369.86"}));
    QCOMPARE(Kopecks(result.Total), QStringLiteral("2324.66"));
    QVERIFY(result.Notes.GivenRateUsed && result.Notes.HeldRateUsed);
    QCOMPARE(result.Periods[2].RateOrigin, TRateOrigin::Held);
    // The days from 01.11 to 20.12 lie past the table but before the last given row, and they
    // count as given, not held.
    QCOMPARE(result.Periods[0].RateOrigin, TRateOrigin::Given);

    // Held to a day: the rows past 31.10.2026 say so. 100 000 × 0,14 × 30/365 = 1150,6849.
    input = Interest("100000", "31.10.2026", "30.11.2026");
    input.RateHeldTo = D("30.11.2026");
    result = ComputeClaim(input);
    QVERIFY(result.Computed());
    QCOMPARE(RowsText(result), QStringList({"01.11.2026-30.11.2026 30 100000 14.00% 365 1150.68"}));
    QVERIFY(result.Notes.HeldRateUsed && !result.Notes.GivenRateUsed);
    // The held span starts on the day after the table's last known one, which here is also the
    // first accrued day.
    QCOMPARE(result.Notes.HeldFrom, D("01.11.2026"));
    QCOMPARE(result.Notes.HeldTo, D("30.11.2026"));

    // Before 01.08.2016 only the person's rate: 100 000 × 0,09 × 31/366 + 0,105 × 10/366 = 1049,18.
    input = Interest("100000", "30.06.2016", "10.08.2016");
    // The table itself has 10,50 from 14.06.2016, yet the person's 9 is no contradiction, since
    // the table doesn't serve interest before August. From 01.08.2016 the table takes over without
    // a further given row. The rounded rows add up to 1049,19, a kopeck more than the total.
    input.GivenRates = {{D("01.06.2016"), M("9")}};
    result = ComputeClaim(input);
    QVERIFY(result.Computed());
    QCOMPARE(RowsText(result), QStringList({"01.07.2016-31.07.2016 31 100000 9.00% 366 762.30",
                                             "01.08.2016-10.08.2016 10 100000 10.50% 366 286.89"}));
    QCOMPARE(Kopecks(result.Total), QStringLiteral("1049.18"));
    QVERIFY(result.Notes.GivenRateUsed);

    // Rows that agree with the table are taken, and add nothing.
    const TGivenRate agreeing[] = {{D("28.10.2024"), M("21.00")}, {D("01.11.2024"), M("21")}};
    const TRateSchedule schedule(TRatePurpose::Interest395, agreeing, std::nullopt);
    QVERIFY(!schedule.Conflict());
    // Agreeing rows neither extend the schedule nor change where its rates come from: the last day
    // and the origin are still the table's.
    QCOMPARE(schedule.LastDay(), D("31.10.2026"));
    QCOMPARE(schedule.On(D("01.11.2024"))->Origin, TRateOrigin::Table);
}

void TestClaimPrice::refusals_data()
{
    // The problem is stored as an int, so the enum needs no metatype of its own. The day is
    // compared just for a missing or contradicted rate and canHold just for a missing one; in the
    // other rows they are fillers.
    QTest::addColumn<TClaimInput>("input");
    QTest::addColumn<int>("problem");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("canHold");

    QTest::newRow("after the table") << Interest("100000", "30.09.2026", "01.12.2026") << int(TClaimProblem::NoRate)
                                     << D("01.11.2026") << true;
    {
        TClaimInput input = Interest("100000", "30.09.2026", "01.12.2026");
        // Holding moves the first day without a rate from 01.11 to 16.11 and no further. The claim
        // is refused as a whole, not calculated for the part that is covered.
        input.RateHeldTo = D("15.11.2026");
        QTest::newRow("held not far enough") << input << int(TClaimProblem::NoRate) << D("16.11.2026") << true;
    }
    QTest::newRow("before 01.08.2016") << Interest("100000", "30.06.2016", "10.08.2016")
                                       << int(TClaimProblem::NoRate) << D("01.07.2016") << false;
    {
        TClaimInput input = Interest("100000", "31.12.2021", "31.03.2022");
        // On this day the table has 9,50, so the given row has the right date and the wrong rate.
        input.GivenRates = {{D("14.02.2022"), M("9")}};
        QTest::newRow("given rate contradicts the table")
            << input << int(TClaimProblem::RateContradicted) << D("14.02.2022") << false;
    }
    {
        TClaimInput input = Interest("100000", "31.12.2021", "31.03.2022");
        // 9,5 was the rate until 27.02.2022; on 01.03 the table has 20,00. A given row is checked
        // against the rate in force on its day, even when no row of the table starts there.
        input.GivenRates = {{D("01.03.2022"), M("9.5")}};
        QTest::newRow("given rate on a day inside a table's period")
            << input << int(TClaimProblem::RateContradicted) << D("01.03.2022") << false;
    }
    {
        TClaimInput input = Penalty("30000", "15.10.2024", "05.11.2024", TPenaltyBasis::KeyRateShare, nullptr);
        // Every day of the accrual itself is in the table. The refusal names the day chosen for
        // the rate, which lies outside the period of the claim.
        input.Penalty.RateOn = D("10.01.2027");
        QTest::newRow("one day's rate unknown") << input << int(TClaimProblem::NoRate) << D("10.01.2027") << true;
    }
    QTest::newRow("debt zero") << Interest("0", "30.06.2024", "10.08.2024") << int(TClaimProblem::DebtNotPositive)
                               << QDate() << false;
    QTest::newRow("to before due") << Interest("1000", "30.06.2024", "10.06.2024")
                                   << int(TClaimProblem::ToBeforeDue) << QDate() << false;
    {
        TClaimInput input = Interest("1000", "30.06.2024", "10.08.2024");
        // The first payment is in order and the second is one day past To, so the refusal has to
        // point at the second.
        input.Payments = {{D("01.07.2024"), M("10")}, {D("11.08.2024"), M("10")}};
        QTest::newRow("payment after the day") << input << int(TClaimProblem::PaymentAfterTo) << QDate() << false;
    }
    {
        TClaimInput input = Penalty("1000", "30.06.2024", "10.08.2024", TPenaltyBasis::PercentPerDay, "0");
        QTest::newRow("penalty rate zero") << input << int(TClaimProblem::PenaltyRateNotPositive) << QDate() << false;
    }
}

void TestClaimPrice::refusals()
{
    QFETCH(TClaimInput, input);
    QFETCH(int, problem);
    QFETCH(QDate, day);
    QFETCH(bool, canHold);
    const TClaimResult result = ComputeClaim(input);
    QCOMPARE(int(result.Refusal.Problem), problem);
    // A refused claim returns no rows at all, whatever the problem was.
    QVERIFY(result.Periods.empty());
    if (problem == int(TClaimProblem::NoRate)) {
        QCOMPARE(result.Refusal.Day, day);
        QVERIFY(result.Refusal.CanGiveRates);
        QCOMPARE(result.Refusal.CanHoldLastRate, canHold);
    }
    if (problem == int(TClaimProblem::RateContradicted)) {
        QCOMPARE(result.Refusal.Day, day);
        QVERIFY(result.Refusal.Conflict.has_value());
    }
    // The index counts from zero, so 1 is the second payment. QCOMPARE needs both sides of one
    // type, hence the std::size_t.
    if (problem == int(TClaimProblem::PaymentAfterTo))
        QCOMPARE(result.Refusal.Index, std::size_t(1));
}

// The worked example's price 117 500: 4 000 + 3 % of 17 500 = 4 525 in a court of
// general jurisdiction; the court order's rule on the same price.
void TestClaimPrice::dutyOfThePrice()
{
    // The unrounded steps must not leak out: the duty is taken on the price as the calculation
    // returns it, 117 500,00.
    const TExactDecimal price = ComputeClaim(Interest("100000", "31.12.2023", "31.12.2024")).Price;
    const TStatement claim =
        ComputeClaimPriceDuty(price, TCourtKind::General, TPayerKind::Individual, TClaimFiling::Claim);
    QVERIFY(claim.Computed());
    QCOMPARE(claim.Roubles, 4525);
    const TStatement order =
        ComputeClaimPriceDuty(price, TCourtKind::General, TPayerKind::Individual, TClaimFiling::CourtOrder);
    QVERIFY(order.Computed());
    // The expected duty is asked of the fee rules rather than written as a number. This checks
    // that the price and the kind of filing are passed on correctly, not the fee itself.
    QCOMPARE(order.Roubles,
             FirstInstanceDuty(EditionFrom2024, TCourtKind::General, TClaimPrice::FromDigits("117500.00"), true)
                 .Roubles);
    // Catches a filing kind that is ignored, in which case the two duties would be equal.
    QVERIFY(order.Roubles < claim.Roubles);
}

void TestClaimPrice::exactQuotientRoundsHalfUp()
{
    // 1/200 is half a kopeck: up; 1/3 + 2/3 is exactly one.
    QCOMPARE(Kopecks(TExactQuotient(M("1"), 200).RoundedHalfUp(2)), QStringLiteral("0.01"));
    // 0,99/200 is 0,00495, just under half a kopeck, so it goes down. Rounding in two steps, first
    // to 0,005 and then to 0,01, would fail here.
    QCOMPARE(Kopecks(TExactQuotient(M("0.99"), 200).RoundedHalfUp(2)), QStringLiteral("0.00"));
    QCOMPARE(Kopecks((TExactQuotient(M("1"), 3) + TExactQuotient(M("2"), 3)).RoundedHalfUp(2)),
             QStringLiteral("1.00"));
    // Compare gives 1 when the first value is the greater. The two quotients differ by less than a
    // hundred-thousandth, so they have to be compared as fractions and not after rounding to
    // kopecks.
    QCOMPARE(Compare(TExactQuotient(M("1"), 365), TExactQuotient(M("1"), 366)), 1);
}

// Sums are kept in 128 bits while they fit and in GMP past that: the same
// arithmetic either way, and back to the small form when a result fits again.
void TestClaimPrice::exactDecimalPastItsSmallForm()
{
    // This value fits in 128 bits even with its decimals counted in; its square, with 59 digits
    // before the point, doesn't. The checks below therefore mix the two forms.
    const TExactDecimal a = M("123456789012345678901234567890.12");
    const TExactDecimal square = a * a;
    QCOMPARE(QString::fromStdString(square.ToString()),
             QStringLiteral("15241578753238836750495351562565828416864868162811315348393.6144"));
    // Rounded to two decimals the quotient ends in ,80, and ToString drops the closing zero.
    QCOMPARE(QString::fromStdString(square.DividedHalfUp(7, 2).ToString()),
             QStringLiteral("2177368393319833821499335937509404059552124023258759335484.8"));
    // The difference of two large values is small again and must come out exact. Going through
    // floating point would lose the kopeck altogether.
    QCOMPARE(QString::fromStdString(((square + M("0.01")) - square).ToString()), QStringLiteral("0.01"));
    QCOMPARE(QString::fromStdString((a + a).ToString()), QStringLiteral("246913578024691357802469135780.24"));
    QVERIFY(square > a && a < square && !(square == a));
    // Zero reached from large values must equal a default TExactDecimal, whichever form it was
    // computed in.
    QCOMPARE(Compare(square - square, TExactDecimal()), 0);
    // 2^127 − 1 and a little more, across the edge.
    const TExactDecimal edge = M("170141183460469231731687303715884105727");
    QCOMPARE(QString::fromStdString((edge + M("1")).ToString()), QStringLiteral("170141183460469231731687303715884105728"));
    // Both products are past the edge, and their difference is exactly the largest value that
    // fits.
    QCOMPARE(QString::fromStdString((edge.Times(10) - edge.Times(9)).ToString()),
             QStringLiteral("170141183460469231731687303715884105727"));
    QCOMPARE(QString::fromStdString(M("0.5").CutTo(0).ToString()), QStringLiteral("0"));
    // CutTo goes down, not towards zero: 0,5 becomes 0, but −0,5 becomes −1.
    QCOMPARE(QString::fromStdString((TExactDecimal() - M("0.5")).CutTo(0).ToString()), QStringLiteral("-1"));
}

void TestClaimPrice::pastedRates_data()
{
    // The expected rates are written as date=rate in the order of the pasted lines, with closing
    // zeros dropped: "21,00" is read as 21.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rates");
    QTest::newRow("tab, comma") << "Дата\tСтавка\n28.10.2024\t21,00\n16.09.2024\t19,00\n"
                                << "28.10.2024=21 16.09.2024=19";
    // CRLF line ends, runs of spaces and a per cent sign, with or without a space before it, must
    // not get into the rate.
    QTest::newRow("spaces, point, per cent, CRLF") << "28.10.2024   21.00 %\r\n09.06.2025 20.00%\r\n"
                                                   << "28.10.2024=21 09.06.2025=20";
    QTest::newRow("from, dash") << "с 28.10.2024 — 21%\nс 09.06.2025 - 20,5" << "28.10.2024=21 09.06.2025=20.5";
    // Months in words, and three different separators: a bar, a tab and a plain space. The last
    // line has nothing but a space between the year mark and the rate, so the reader must not take
    // the day or the year for the rate.
    QTest::newRow("words") << "Срок, с которого действует ставка | Размер\n28 октября 2024 г. | 21\n"
                              "4 мая 2022 г.\t14\n14 марта 2022 г. 20"
                           << "28.10.2024=21 04.05.2022=14 14.03.2022=20";
    QTest::newRow("quoted CSV") << "\"Дата\";\"Ставка\"\n\"28.10.2024\";\"21,00\"" << "28.10.2024=21";
    // The comma here separates the columns, though in other rows it is the decimal sign. After a
    // date it must not be taken as part of the number.
    QTest::newRow("ISO") << "2024-10-28,21\n2025-06-09;20.00" << "28.10.2024=21 09.06.2025=20";
    // Just the first date becomes the start of the rate. The closing date is passed over, and must
    // be read neither as the rate nor as a second row.
    QTest::newRow("a period: the rate after its last day") << "с 28.10.2024 по 08.06.2025 21,00"
                                                           << "28.10.2024=21";
    // The no-break spaces stand before the date and between the date and the rate, so both must be
    // treated as ordinary blanks.
    QTest::newRow("no break spaces and headings") << QStringLiteral("Ключевая ставка\n\u00a028.10.2024\u00a021,00\n")
                                                  << "28.10.2024=21";
}

void TestClaimPrice::pastedRates()
{
    QFETCH(QString, text);
    QFETCH(QString, rates);
    const TPastedRates read = ReadPastedKeyRates(text.toStdString());
    // Headings carry no date and are skipped without a fault, so the list must be empty even where
    // the pasted text has a title line.
    QVERIFY(read.Faults.empty());
    QStringList shown;
    for (const TGivenRate &rate : read.Rates)
        shown << rate.From.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('=') +
                     QString::fromStdString(rate.Percent.ToString());
    QCOMPARE(shown.join(QLatin1Char(' ')), rates);
}

void TestClaimPrice::pastedRatesFaults()
{
    // One bad line doesn't stop the reading: the first line still gives its rate, and the others
    // are reported one by one. The last line has no date and passes as a heading, so five lines
    // without a usable rate give four faults.
    const TPastedRates read =
        ReadPastedKeyRates("28.10.2024 21,00\n31.02.2025 20\n09.06.2025\n15.09.2025 170\n27.10.2025 0\nитог");
    QCOMPARE(read.Rates.size(), std::size_t(1));
    QCOMPARE(read.Faults.size(), std::size_t(4));
    // Lines are counted from one, as a person sees them in the pasted text.
    QCOMPARE(read.Faults[0].Line, 2); // no 31 February
    QCOMPARE(read.Faults[1].Line, 3); // no rate
    QCOMPARE(read.Faults[2].Line, 4); // not a per cent a year
    QCOMPARE(read.Faults[3].Line, 5);
    // The fault keeps the text of its line, so it can be shown back to the person.
    QCOMPARE(read.Faults[1].Text, std::string("09.06.2025"));
}

void TestClaimPrice::wordsOfTheResult()
{
    TClaimInput input = Interest("100000", "31.12.2023", "31.12.2024");
    TClaimResult result = ComputeClaim(input);
    // The whole sentence is compared, including its no-break spaces: inside the amounts, before
    // "руб." and after "ст.". An ordinary space in one of those places fails the test though the
    // text looks the same.
    QCOMPARE(ClaimPriceSentence(input, result),
             QStringLiteral("Цена иска 117\u00a0500,00\u00a0руб.: долг 100\u00a0000,00\u00a0руб. и проценты по "
                            "ст.\u00a0395 ГК РФ 17\u00a0500,00\u00a0руб. за период с 01.01.2024 по 31.12.2024 "
                            "(расчёт приложен)."));
    QStringList notes = ClaimNotes(input, result);
    QVERIFY(notes.join(QLatin1Char(' ')).contains(QStringLiteral("17\u00a0500,01")));
    QVERIFY(notes.join(QLatin1Char(' ')).contains(QStringLiteral("по одному источнику")));
    // No rate was given or held in this claim, so the notes must not say that anything came from
    // the person.
    QVERIFY(!notes.join(QLatin1Char(' ')).contains(QStringLiteral("вами")));

    input = Interest("100000", "30.09.2026", "01.12.2026");
    result = ComputeClaim(input);
    // The refusal has to name two neighbouring days: the first one without a rate and, below, the
    // last one the table covers.
    QVERIFY(ClaimRefusalText(input, result).contains(QStringLiteral("01.11.2026")));
    QVERIFY(ClaimRefusalText(input, result).contains(QStringLiteral("по 31.10.2026")));

    input = Interest("100000", "31.03.2022", "31.10.2022");
    input.Moratorium = TMoratoriumSetting::Off;
    result = ComputeClaim(input);
    QVERIFY(ClaimNotes(input, result).join(QLatin1Char(' ')).contains(QStringLiteral("не применён по вашему")));
    // Still the claim due on 31.03.2022, now stretched past the end of the table. Without this day
    // the calculation would refuse it for want of a rate.
    input.RateHeldTo = D("30.11.2026");
    input.Moratorium = TMoratoriumSetting::Auto;
    input.To = D("30.11.2026");
    result = ComputeClaim(input);
    // The note gives the held days alone, not the whole claim, which starts back in April 2022.
    QVERIFY(ClaimNotes(input, result).join(QLatin1Char(' ')).contains(QStringLiteral("С 01.11.2026 по 30.11.2026")));
    // The first row is 01.04.2022, the first day of the moratorium, because the debt fell due the
    // day before.
    QCOMPARE(PeriodReason(result.Periods.front()), QStringLiteral("мораторий 2022 г."));
}

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include that follows
// is required because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestClaimPrice)
#include "tst_claimprice.moc"
