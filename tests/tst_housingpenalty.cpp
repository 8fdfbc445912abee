// Penalties on housing and utility charges and on capital repair contributions
// (ч. 14 и 14.1 ст. 155 ЖК РФ): the free days, the 1/300 and 1/130 steps, one
// rate of the day of payment, the 2020 free period, the 2022 flat and lesser
// rates, the moratorium, payments naming their month, the law's due dates and
// the refusals. Every figure is worked by hand in its comment; 9,5 % stands
// wherever the rate of payment was higher from 01.08.2022 on.

#include <QTest>

#include "claimprice/HousingPenalty.h"
#include "wording/HousingPenaltyExplanation.h"

namespace {

// Reads a day written as dd.MM.yyyy. A text in another form gives an invalid QDate and no failure
// here, so a mistyped day shows up only later, in what is compared.
QDate D(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

TExactDecimal M(const char *digits)
{
    return TExactDecimal::FromDigits(digits);
}

// The month comes as MM.yyyy and is stored as its first day: "01.2025" becomes 01.01.2025. Without
// a due day Due stays empty, and ComputeHousingPenalty then has to find it by law; dueDates()
// relies on this, while the worked cases state the day.
THousingCharge Charge(const char *month, const char *sum, const char *due = nullptr)
{
    THousingCharge charge{D((QByteArray("01.") + month).constData()), M(sum), std::nullopt};
    if (due)
        charge.Due = D(due);
    return charge;
}

// With no month given, Month stays empty and the payment goes to the oldest unpaid charge. A month
// is kept as its first day, in the same form Charge() uses, so that the two can be matched.
THousingPayment Payment(const char *day, const char *sum, const char *month = nullptr)
{
    THousingPayment payment{D(day), M(sum), std::nullopt};
    if (month)
        payment.Month = D((QByteArray("01.") + month).constData());
    return payment;
}

// Flattens a row into one string so that a failed comparison prints readably. The order is days
// from-to, number of days, debt, rate, amount, kind. A free row has an empty RateText, which is
// why the expected strings have two spaces before 0.00; dropping one of them breaks the match.
QString RowText(const THousingRow &row)
{
    // Indexed by the numeric value of row.Kind, so the order here must follow that enum, and a
    // kind added there needs its entry here. The first entry is empty: a row that bears a penalty
    // gets no suffix.
    static const char *const kinds[] = {"", " free30", " free2020", " m2022"};
    return row.From.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('-') +
           row.To.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + QString::number(row.Days) +
           QLatin1Char(' ') + QString::fromStdString(row.Debt.ToString()) + QLatin1Char(' ') +
           QString::fromStdString(row.RateText) + QLatin1Char(' ') + QString::fromStdString(row.Amount.ToFixed(2)) +
           QString::fromLatin1(kinds[int(row.Kind)]);
}

// Keeps the order of result.Rows, so the tests fix that order too: rows go charge by charge, not
// by date. In "payment naming its month" the February row starting on 11.03.2025 follows the
// January row that ends on 20.06.2025.
QStringList RowsText(const THousingResult &result)
{
    QStringList rows;
    for (const THousingRow &row : result.Rows)
        rows << RowText(row);
    return rows;
}

// One charge paid in full on the given day, so the delay ends there and the later To adds no row.
// The day must not be after 30.06.2025, or the answer is a PaymentAfterTo refusal instead of rows.
THousingInput OneCharge(const char *paidOn)
{
    THousingInput input;
    input.Charges = {Charge("01.2025", "10000", "10.02.2025")};
    input.Payments = {Payment(paidOn, "10000")};
    input.To = D("30.06.2025");
    return input;
}

} // namespace

// Lets QTest carry these types in its data columns through QVariant. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace and before the first addColumn or
// QFETCH of the type.
Q_DECLARE_METATYPE(THousingInput)
Q_DECLARE_METATYPE(THousingPayment)

class TestHousingPenalty : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs slots by name: a slot ending in _data fills the table, and the slot without
    // the suffix then runs once for each row. Renaming one of a pair means renaming the other.
    void cases_data();
    void cases();
    void dueDates();
    void refusals();
    void afterSpecialRates();
    void whichOrderIsSaid_data();
    void whichOrderIsSaid();
};

void TestHousingPenalty::cases_data()
{
    QTest::addColumn<THousingInput>("input");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");

    // Due 10.02.2025: the 30th day of delay is 12.03.2025, the 90th 11.05.2025.
    QTest::newRow("paid on its 30th day") << OneCharge("12.03.2025")
                                          << QStringList{"11.02.2025-12.03.2025 30 10000  0.00 free30"} << "0.00";
    // 10 000 × 9,5 % × 1 ÷ 300 = 3,1667.
    QTest::newRow("paid on its 31st day")
        << OneCharge("13.03.2025")
        << QStringList{"11.02.2025-12.03.2025 30 10000  0.00 free30", "13.03.2025-13.03.2025 1 10000 1/300×9.50% 3.17"}
        << "3.17";
    // 10 000 × 9,5 % × 60 ÷ 300 = 190.
    QTest::newRow("paid on its 90th day")
        << OneCharge("11.05.2025")
        << QStringList{"11.02.2025-12.03.2025 30 10000  0.00 free30",
                       "13.03.2025-11.05.2025 60 10000 1/300×9.50% 190.00"}
        << "190.00";
    // + 10 000 × 9,5 % × 1 ÷ 130 = 7,3077: 197,3077.
    QTest::newRow("paid on its 91st day")
        << OneCharge("12.05.2025")
        << QStringList{"11.02.2025-12.03.2025 30 10000  0.00 free30",
                       "13.03.2025-11.05.2025 60 10000 1/300×9.50% 190.00",
                       "12.05.2025-12.05.2025 1 10000 1/130×9.50% 7.31"}
        << "197.31";
    // Capital repair: 1/300 from the 31st day on, no step: 10 000 × 9,5 % × 61 ÷ 300 = 193,1667.
    {
        // Same days as the case before it, with only the flag changed. The 91st day stays in the
        // 1/300 row, making 61 days in one row, and the total drops from 197.31 to 193.17.
        THousingInput input = OneCharge("12.05.2025");
        input.CapitalRepair = true;
        QTest::newRow("capital repair, 91st day")
            << input
            << QStringList{"11.02.2025-12.03.2025 30 10000  0.00 free30",
                           "13.03.2025-12.05.2025 61 10000 1/300×9.50% 193.17"}
            << "193.17";
    }
    // Due 10.03.2020, paid 10.07.2020: the 30 days, then nothing to 01.01.2021.
    {
        // Both rows are zero but must stay separate, because the reason for a free day is part of
        // the row. The first 30 days are counted out to 09.04.2020 before the other reason is
        // shown; 10.04 to 10.07 is 21 + 31 + 30 + 10 = 92 days.
        THousingInput input;
        input.Charges = {Charge("02.2020", "10000", "10.03.2020")};
        input.Payments = {Payment("10.07.2020", "10000")};
        input.To = D("31.07.2020");
        QTest::newRow("in the 2020 free period")
            << input
            << QStringList{"11.03.2020-09.04.2020 30 10000  0.00 free30",
                           "10.04.2020-10.07.2020 92 10000  0.00 free2020"}
            << "0.00";
    }
    // Due 10.12.2021, unpaid on 31.08.2022 (8 % that day); 90th day 10.03.2022.
    // 10 000 × 8 % × 49 ÷ 300 = 130,6667 (the rate of the day of payment before 28.02.2022);
    // × 9,5 % × 11 ÷ 300 = 34,8333; × 9,5 % × 21 ÷ 130 = 153,4615; × 9,5 % × 122 ÷ 130 = 891,5385;
    // from 01.08.2022 the lesser, 8 %: × 8 % × 31 ÷ 130 = 190,7692. Total 1401,2692.
    THousingInput across;
    // No payment is given, so the debt runs to To, that day included, and To stands in for the day
    // of payment when the rate is chosen.
    across.Charges = {Charge("11.2021", "10000", "10.12.2021")};
    across.To = D("31.08.2022");
    // Set explicitly for both cases built on this input, so that neither depends on the default of
    // the field.
    across.Moratorium2022 = false;
    // The row stores its own copy of the input, so changing the variable afterwards for the next
    // case leaves this one as it was. A break at 01.04.2022 is expected even with the moratorium
    // off: 21 and 122 days stay two rows though fraction and rate are the same.
    QTest::newRow("across 28.02.2022 and 01.08.2022, moratorium off")
        << across
        << QStringList{"11.12.2021-09.01.2022 30 10000  0.00 free30",
                       "10.01.2022-27.02.2022 49 10000 1/300×8.00% 130.67",
                       "28.02.2022-10.03.2022 11 10000 1/300×9.50% 34.83",
                       "11.03.2022-31.03.2022 21 10000 1/130×9.50% 153.46",
                       "01.04.2022-31.07.2022 122 10000 1/130×9.50% 891.54",
                       "01.08.2022-31.08.2022 31 10000 1/130×8.00% 190.77"}
        << "1401.27";
    // The moratorium: nothing from 01.04.2022 on a charge due before it: 318,9615.
    across.Moratorium2022 = true;
    // Rows up to 31.03.2022 are the same as without the moratorium. After that one row covers all
    // 153 days: the change of rate on 01.08.2022 makes no break where nothing is charged.
    QTest::newRow("across 28.02.2022, moratorium")
        << across
        << QStringList{"11.12.2021-09.01.2022 30 10000  0.00 free30",
                       "10.01.2022-27.02.2022 49 10000 1/300×8.00% 130.67",
                       "28.02.2022-10.03.2022 11 10000 1/300×9.50% 34.83",
                       "11.03.2022-31.03.2022 21 10000 1/130×9.50% 153.46",
                       "01.04.2022-31.08.2022 153 10000  0.00 m2022"}
        << "318.96";
    // January 5 000 due 10.02.2025, February 5 000 due 10.03.2025; 5 000 paid on
    // 01.04.2025 naming February: February is paid within its free days, January
    // stays unpaid at 9,5 %: 5 000 × 9,5 % × 60 ÷ 300 = 95; × 40 ÷ 130 = 146,1538.
    THousingInput named;
    named.Charges = {Charge("01.2025", "5000", "10.02.2025"), Charge("02.2025", "5000", "10.03.2025")};
    // Equals the February charge exactly, so nothing is left over to pass on to January.
    named.Payments = {Payment("01.04.2025", "5000", "02.2025")};
    named.To = D("20.06.2025");
    QTest::newRow("payment naming its month")
        << named
        << QStringList{"11.02.2025-12.03.2025 30 5000  0.00 free30",
                       "13.03.2025-11.05.2025 60 5000 1/300×9.50% 95.00",
                       "12.05.2025-20.06.2025 40 5000 1/130×9.50% 146.15",
                       "11.03.2025-01.04.2025 22 5000  0.00 free30"}
        << "241.15";
    // Naming none, it pays January on its 50th day: 5 000 × 9,5 % × 20 ÷ 300 = 31,6667;
    // February unpaid: 95 + 5 000 × 9,5 % × 12 ÷ 130 = 43,8462. Total 170,5128.
    named.Payments = {Payment("01.04.2025", "5000")};
    // This case shows that the total is rounded once, from the exact amounts: the printed rows add
    // up to 31.67 + 95.00 + 43.85 = 170.52, but the total is 170.51. The day of payment counts as
    // a day of delay, hence 20 days from 13.03 to 01.04.
    QTest::newRow("payment naming none: the oldest charge")
        << named
        << QStringList{"11.02.2025-12.03.2025 30 5000  0.00 free30",
                       "13.03.2025-01.04.2025 20 5000 1/300×9.50% 31.67",
                       "11.03.2025-09.04.2025 30 5000  0.00 free30",
                       "10.04.2025-08.06.2025 60 5000 1/300×9.50% 95.00",
                       "09.06.2025-20.06.2025 12 5000 1/130×9.50% 43.85"}
        << "170.51";
}

void TestHousingPenalty::cases()
{
    QFETCH(THousingInput, input);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    const THousingResult result = ComputeHousingPenalty(input);
    // Checked first, so that an unexpected refusal ends the case with the number of its problem
    // and not with a puzzling difference in rows.
    QVERIFY2(result.Computed(), qPrintable(QString::number(int(result.Refusal.Problem))));
    QCOMPARE(RowsText(result), rows);
    QCOMPARE(QString::fromStdString(result.Total.ToFixed(2)), total);
    // Holds for paid and unpaid charges alike: the price is the debt still open plus the penalty.
    QCOMPARE(result.Price, result.Outstanding + result.Total);
}

void TestHousingPenalty::dueDates()
{
    // Starts as true so that the check below proves the function writes false, and does not merely
    // leave the variable alone.
    bool moved = true;
    QCOMPARE(HousingDueDate(D("01.01.2026"), &moved), std::optional<QDate>(D("10.02.2026")));
    QVERIFY(!moved);
    QCOMPARE(HousingDueDate(D("01.03.2026"), &moved), std::optional<QDate>(D("15.04.2026")));
    // 10.02.2024 was a Saturday.
    QCOMPARE(HousingDueDate(D("01.01.2024"), &moved), std::optional<QDate>(D("12.02.2024")));
    QVERIFY(moved);
    // Whether February 2026's bill is due on the 10th or the 15th of March is not established.
    QVERIFY(!HousingDueDate(D("01.02.2026")).has_value());

    THousingInput input;
    // No due day is stated, so the gap in the law's dates for this month has to come back as a
    // refusal, not as a guessed day.
    input.Charges = {Charge("02.2026", "1000")};
    input.To = D("30.06.2026");
    QCOMPARE(ComputeHousingPenalty(input).Refusal.Problem, THousingProblem::ChargeDueUnknown);
    QVERIFY(HousingRefusalText(input, ComputeHousingPenalty(input)).contains(QStringLiteral("укажите")));
    // A stated day replaces the search by law, and the same month can then be computed.
    input.Charges = {Charge("02.2026", "1000", "16.03.2026")};
    QVERIFY(ComputeHousingPenalty(input).Computed());
    input.Charges = {Charge("01.2024", "1000")};
    const THousingResult result = ComputeHousingPenalty(input);
    QVERIFY(result.Computed());
    // Due holds the day actually used for each charge, here the Monday the law's date moved to.
    QCOMPARE(result.Due.front(), D("12.02.2024"));
    QVERIFY(result.Notes.DueByLaw && result.Notes.DueMovedFromDayOff);
}

// One input is changed step by step, and each step must leave a single reason to refuse; otherwise
// the result would depend on which check runs first.
void TestHousingPenalty::refusals()
{
    THousingInput input;
    input.Charges = {Charge("05.2025", "1000", "10.06.2025")};
    // Names April while only May is charged.
    input.Payments = {Payment("01.07.2025", "100", "04.2025")};
    input.To = D("30.07.2025");
    QCOMPARE(ComputeHousingPenalty(input).Refusal.Problem, THousingProblem::PaymentMonthUnknown);
    input.Payments = {Payment("01.08.2025", "100")};
    QCOMPARE(ComputeHousingPenalty(input).Refusal.Problem, THousingProblem::PaymentAfterTo);
    // The late payment has to go, or it would still be a reason to refuse in the checks that
    // follow.
    input.Payments.clear();
    // With no day stated the law's date falls in August 2025, after To, so there is no delay to
    // count yet.
    input.Charges = {Charge("07.2025", "1000")};
    QCOMPARE(ComputeHousingPenalty(input).Refusal.Problem, THousingProblem::ChargeNotDue);
    input.Charges = {Charge("05.2025", "1000", "10.06.2025")};
    // A stated rate may not differ from the one already held for that day; the refusal names the
    // day in dispute.
    input.GivenRates = {{D("28.10.2024"), M("20")}};
    const THousingResult contradicted = ComputeHousingPenalty(input);
    QCOMPARE(contradicted.Refusal.Problem, THousingProblem::RateContradicted);
    QCOMPARE(contradicted.Refusal.Day, D("28.10.2024"));
}

// Due 16.11.2026, unpaid on 31.01.2027: the rate of that day is not known, and no
// rule for days after 31.12.2026 is. Stated: 10 000 × 9,5 % × 15 ÷ 300 = 47,50 to
// 31.12.2026, then under the article's rule the held 14 %: × 14 % × 31 ÷ 300 = 144,6667.
void TestHousingPenalty::afterSpecialRates()
{
    THousingInput input;
    input.Charges = {Charge("10.2026", "10000", "16.11.2026")};
    input.To = D("31.01.2027");
    THousingResult result = ComputeHousingPenalty(input);
    QCOMPARE(result.Refusal.Problem, THousingProblem::NoRate);
    QCOMPARE(result.Refusal.Day, D("31.01.2027"));
    QVERIFY(result.Refusal.CanHoldLastRate);
    // Holding the last rate removes only the first obstacle. The missing rule for 2027 appears
    // next, with the first day it is needed for, so the user answers the two questions one after
    // the other.
    input.RateHeldTo = D("31.01.2027");
    result = ComputeHousingPenalty(input);
    QCOMPARE(result.Refusal.Problem, THousingProblem::NoRuleAfter2026);
    QCOMPARE(result.Refusal.Day, D("01.01.2027"));
    QVERIFY(HousingRefusalText(input, result).contains(QStringLiteral("после 31.12.2026 не установлено")));
    input.AfterSpecialRates = THousingRuleAfter2026::General;
    result = ComputeHousingPenalty(input);
    QVERIFY(result.Computed());
    // The 90th day of delay would be 14.02.2027, after To, so both charged rows stay at 1/300. The
    // break at New Year comes from the change of rule, and the 14 % applies only after it.
    QCOMPARE(RowsText(result), QStringList({"17.11.2026-16.12.2026 30 10000  0.00 free30",
                                             "17.12.2026-31.12.2026 15 10000 1/300×9.50% 47.50",
                                             "01.01.2027-31.01.2027 31 10000 1/300×14.00% 144.67"}));
    QCOMPARE(QString::fromStdString(result.Total.ToFixed(2)), QStringLiteral("192.17"));
    QVERIFY(result.Notes.HeldRateUsed && result.Notes.RuleAfter2026Given && result.Notes.UnpaidAtComputationDay);
    // Joined into one text, so the checks do not depend on which note holds the phrase or on the
    // order of notes.
    const QString notes = HousingNotes(input, result).join(QLatin1Char(' '));
    QVERIFY(notes.contains(QStringLiteral("указанное вами")));
    QVERIFY(notes.contains(QStringLiteral("по одному источнику")));
}

void TestHousingPenalty::whichOrderIsSaid_data()
{
    QTest::addColumn<THousingPayment>("payment");
    QTest::addColumn<bool>("oldestFirst");
    QTest::addColumn<bool>("excess");
    // January and February 5 000 each; one payment on 01.04.2025.
    QTest::newRow("names its month, pays it exactly") << Payment("01.04.2025", "5000", "02.2025") << false << false;
    QTest::newRow("names its month, pays less") << Payment("01.04.2025", "3000", "02.2025") << false << false;
    QTest::newRow("names none") << Payment("01.04.2025", "3000") << true << false;
    // 7 000 against a February charge of 5 000 leaves 2 000, which goes to January as the oldest.
    // Both notes are therefore due, while a payment naming no month sets only the first.
    QTest::newRow("names its month, pays more") << Payment("01.04.2025", "7000", "02.2025") << true << true;
}

void TestHousingPenalty::whichOrderIsSaid()
{
    QFETCH(THousingPayment, payment);
    THousingInput input;
    input.Charges = {Charge("01.2025", "5000", "10.02.2025"), Charge("02.2025", "5000", "10.03.2025")};
    input.Payments = {payment};
    input.To = D("20.06.2025");
    const THousingResult result = ComputeHousingPenalty(input);
    QVERIFY(result.Computed());
    // QTEST fetches the expected value from the named column itself, so only the payment is
    // fetched above.
    QTEST(result.Notes.OldestFirstUsed, "oldestFirst");
    QTEST(result.Notes.ExcessOldestFirst, "excess");
}

QTEST_GUILESS_MAIN(TestHousingPenalty)
#include "tst_housingpenalty.moc"
