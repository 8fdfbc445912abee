// interest and housing-penalty through the real gosposhlina-duty: the exact
// lines a script reads, the exit codes and the stderr line of each fault, the
// rates given in a file, and the calculation sheet read back by poppler.

#include <QTemporaryDir>
#include <QTest>

#include "DutyCliProcess.h"
#include "PopplerTools.h"

namespace {

// Decoded as UTF-8 because the messages checked here are Russian and are compared with QString
// literals.
QString Err(const TDutyRun &run)
{
    return QString::fromUtf8(run.Err);
}

// Picks the period rows by their tab: the totals, the duty and the sentences around them are
// expected to have none, so a test can compare the rows without knowing where they start. Inside a
// row the fields are first day, last day, days, sum, rate, days in the year or "-", amount and,
// where there is one, a note.
QStringList Periods(const TDutyRun &run)
{
    QStringList rows;
    for (const QString &line : run.Lines())
        if (line.contains(QLatin1Char('\t')))
            rows << line;
    return rows;
}

} // namespace

// Each test runs the program through RunDutyCli and judges it by exit code, stdout and stderr
// alone; the tests share no state, and those that need files make them in a QTemporaryDir of their
// own. The codes expected are 0 for a result, 1 for a batch in which some rows failed, 2 for input
// that is wrong, and 3 where a rate or a rule for the days asked is lacking.
class TestClaimCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void workedExample();
    void paymentsAdditionsAndMoratorium();
    // Qt Test pairs this slot with penalties() by the _data suffix and runs that test once for
    // each row added here; renaming one of the two breaks the pair.
    void penalties_data();
    void penalties();
    void faults_data();
    void faults();
    void noRateAfterTheTable();
    void ratesFile();
    void housingPenalty();
    void housingRefusals();
    void sheet();
    void csvColumns();
    void csvRates();
};

// The due day itself is not counted: due 31.12.2023, the first day is 01.01.2024, and 210 + 49 +
// 42 + 65 gives the 366 days of 2024.
void TestClaimCli::workedExample()
{
    const TDutyRun run = RunDutyCli({"interest", "--debt", "100 000", "--due", "31.12.2023", "--to", "31.12.2024"});
    QCOMPARE(run.Exit, 0);
    QVERIFY(run.Err.isEmpty());
    const QStringList lines = run.Lines();
    // The total is rounded once, from the unrounded sum: 100 000 × (0,16 × 210 + 0,18 × 49 + 0,19
    // × 42 + 0,21 × 65) / 366 = 17 500,00 exactly. The four rounded rows add up to 17 500,01,
    // which is why the output has to mention that figure too.
    QCOMPARE(lines.value(0), QStringLiteral("17500.00"));
    // Debt plus interest, the price of the claim; the duty below is taken from this sum and not
    // from the debt.
    QCOMPARE(lines.value(1), QStringLiteral("117500.00"));
    QCOMPARE(Periods(run), QStringList({"01.01.2024\t28.07.2024\t210\t100000.00\t16.00%\t366\t9180.33",
                                        "29.07.2024\t15.09.2024\t49\t100000.00\t18.00%\t366\t2409.84",
                                        "16.09.2024\t27.10.2024\t42\t100000.00\t19.00%\t366\t2180.33",
                                        "28.10.2024\t31.12.2024\t65\t100000.00\t21.00%\t366\t3729.51"}));
    // The duty of 117 500 as a claim's duty is printed, then the claim's sentence.
    QCOMPARE(lines.value(6), QStringLiteral("4525"));
    QVERIFY(lines.value(8).startsWith(QStringLiteral("Государственная пошлина в размере 4\u00a0525")));
    QVERIFY(lines.value(9).startsWith(QStringLiteral("Цена иска 117\u00a0500,00")));
    QVERIFY(QString::fromUtf8(run.Out).contains(QStringLiteral("17\u00a0500,01"))); // the rows' sum, said

    const TDutyRun order = RunDutyCli({"interest", "--court", "arbitration", "--payer", "organisation", "--order",
                                       "--debt", "100000", "--due", "31.12.2023", "--to", "31.12.2024"});
    QCOMPARE(order.Exit, 0);
    // Article 333.21 of the Tax Code sets the duty of the arbitration courts, so finding it here
    // shows that --court reached the duty's calculation.
    QVERIFY(order.Lines().value(7).contains(QStringLiteral("333.21")));
}

// 50 000 due 25.07.2024, 20 000 paid on 29.07.2024 (the rate's change), 5 000 due
// 30.07.2024: 50 000 × 0,16 × 3/366 = 65,5738; 50 000 × 0,18/366 = 24,5902;
// 30 000 × 0,18/366 = 14,7541; 35 000 × 0,18/366 = 17,2131; total 122,1312.
void TestClaimCli::paymentsAdditionsAndMoratorium()
{
    const TDutyRun run = RunDutyCli({"interest", "--debt", "50000", "--due", "25.07.2024", "--to", "31.07.2024",
                                     "--pay", "29.07.2024=20000", "--add", "30.07.2024=5 000,00"});
    QCOMPARE(run.Exit, 0);
    // Again the total is rounded after adding: the rows below come to 122,12, one kopeck less than
    // the total.
    QCOMPARE(run.Lines().value(0), QStringLiteral("122.13"));
    // What is still owed plus the interest: 50 000 − 20 000 + 5 000 + 122,13.
    QCOMPARE(run.Lines().value(1), QStringLiteral("35122.13"));
    // The day of a payment still bears interest on the old sum: 29.07 runs on 50 000 and 30.07 on
    // 30 000. An addition counts from the day after its due date, so the 5 000 due 30.07 first
    // shows on 31.07.
    QCOMPARE(Periods(run), QStringList({"26.07.2024\t28.07.2024\t3\t50000.00\t16.00%\t366\t65.57",
                                        "29.07.2024\t29.07.2024\t1\t50000.00\t18.00%\t366\t24.59",
                                        "30.07.2024\t30.07.2024\t1\t30000.00\t18.00%\t366\t14.75",
                                        "31.07.2024\t31.07.2024\t1\t35000.00\t18.00%\t366\t17.21"}));

    // Due 31.03.2022: 01.04-01.10.2022 named in the row's last field; off: it accrues.
    const QStringList base{"interest", "--debt", "100000", "--due", "31.03.2022", "--to", "15.04.2022"};
    const TDutyRun on = RunDutyCli(base);
    QCOMPARE(on.Exit, 0);
    // The period also has five days at 17 %, from 11.04 to 15.04; only the first row is compared
    // below, so it is this zero total that shows the moratorium covers them too.
    QCOMPARE(on.Lines().value(0), QStringLiteral("0.00"));
    // A day under the moratorium keeps its row, sum and rate, and only the amount is zero: the
    // reader sees why nothing accrued.
    QCOMPARE(Periods(on).value(0), QStringLiteral("01.04.2022\t10.04.2022\t10\t100000.00\t20.00%\t365\t0.00\tмораторий 2022 г."));
    // 100 000 × (0,20 × 10 + 0,17 × 5) ÷ 365 = 780,8219.
    const TDutyRun off = RunDutyCli(base + QStringList{"--moratorium", "off"});
    QCOMPARE(off.Exit, 0);
    QCOMPARE(off.Lines().value(0), QStringLiteral("780.82"));
    QVERIFY(QString::fromUtf8(off.Out).contains(QStringLiteral("не применён по вашему указанию")));
}

void TestClaimCli::penalties_data()
{
    // Holds the whole command line, the command's name included, so that penalties() can pass it
    // on as it is.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("firstRow");
    // From 16.10 to 05.11.2024 is 21 days, and the key rate goes from 19 % to 21 % on 28.10, which
    // splits them 12 + 9. A penalty tied to the key rate gets two rows; one at a fixed rate, or at
    // the rate of one named day, gets a single row.
    const QStringList base{"interest", "--debt", "30000", "--due", "15.10.2024", "--to", "05.11.2024"};
    // 30 000 × 0,19 × 12/300 = 228; × 0,21 × 9/300 = 189.
    QTest::newRow("1/300") << base + QStringList{"--penalty", "1/300"} << "417.00"
                           << "16.10.2024\t27.10.2024\t12\t30000.00\t1/300×19.00%\t-\t228.00";
    // 30 000 × 0,21 × 21/300 = 441.
    QTest::newRow("1/300 at one day's rate") << base + QStringList{"--penalty", "1/300", "--rate-on", "05.11.2024"}
                                             << "441.00" << "16.10.2024\t05.11.2024\t21\t30000.00\t1/300×21.00%\t-\t441.00";
    // 0,1 % a day: 30 × 21 = 630, cut to 500.
    QTest::newRow("0,1% with a cap") << base + QStringList{"--penalty", "0,1%", "--cap", "500"} << "500.00"
                                     << "16.10.2024\t05.11.2024\t21\t30000.00\t0.10%/день\t-\t500.00\tдо предела неустойки";
    // Cap 1 % of 30 000 = 300.
    QTest::newRow("0.1% with a cap share") << base + QStringList{"--penalty", "0.1%", "--cap", "1%"} << "300.00"
                                           << "16.10.2024\t05.11.2024\t21\t30000.00\t0.10%/день\t-\t300.00\tдо предела неустойки";
    // 36 % a year: 30 000 × 0,36 × 21/366 = 619,6721.
    QTest::newRow("36%/year") << base + QStringList{"--penalty", "36%/year"} << "619.67"
                              << "16.10.2024\t05.11.2024\t21\t30000.00\t36.00%\t366\t619.67";
}

void TestClaimCli::penalties()
{
    QFETCH(QStringList, options);
    QFETCH(QString, total);
    QFETCH(QString, firstRow);
    const TDutyRun run = RunDutyCli(options);
    QCOMPARE(run.Exit, 0);
    QCOMPARE(run.Lines().value(0), total);
    // Only the first row is compared; where there is a second, the total vouches for it: 417 − 228
    // leaves the 189 of the last nine days.
    QCOMPARE(Periods(run).value(0), firstRow);
}

void TestClaimCli::faults_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("errors");
    // Three of the values are wrong and all three are reported, in the order debt, due date,
    // payment: a fault does not stop the check of the next value. 31.02 has the right form but is
    // no date, and the payment lacks its sum.
    QTest::newRow("each bad value a line")
        << QStringList{"interest", "--debt", "10x", "--due", "31.02.2024", "--to", "01.12.2024", "--pay", "01.01.2024"}
        << QStringList{"gosposhlina-duty: неверная сумма долга: «10x»", "gosposhlina-duty: срок оплаты «31.02.2024»",
                       "gosposhlina-duty: оплата «01.01.2024»: нужно ДД.ММ.ГГГГ=СУММА"};
    // The message lists what the command needs, so it begins with --debt even though that one was
    // given.
    QTest::newRow("missing --due") << QStringList{"interest", "--debt", "100", "--to", "01.12.2024"}
                                   << QStringList{"gosposhlina-duty: у interest нужны --debt"};
    // A bare number is refused because it could be a share or a percentage; with its sign, 0,1% is
    // accepted in penalties_data().
    QTest::newRow("bad rate") << QStringList{"interest", "--debt", "100", "--due", "01.01.2024", "--to",
                                             "01.12.2024", "--penalty", "0,1"}
                              << QStringList{"gosposhlina-duty: ставка неустойки «0,1»"};
    QTest::newRow("cap without penalty") << QStringList{"interest", "--debt", "100", "--due", "01.01.2024", "--to",
                                                        "01.12.2024", "--cap", "10%"}
                                         << QStringList{"gosposhlina-duty: параметр --cap бывает только вместе с --penalty"};
    QTest::newRow("bad moratorium") << QStringList{"interest", "--debt", "100", "--due", "01.01.2024", "--to",
                                                   "01.12.2024", "--moratorium", "yes"}
                                    << QStringList{"gosposhlina-duty: мораторий «yes»: auto, off или 2020"};
    // Every value is well formed here; the fault shows only when the payment is set against --to,
    // one day earlier. The payment is named by its number, counted from 1.
    QTest::newRow("payment after the day") << QStringList{"interest", "--debt", "100", "--due", "01.01.2024", "--to",
                                                          "01.12.2024", "--pay", "02.12.2024=10"}
                                           << QStringList{"gosposhlina-duty: оплата 1 позже даты расчёта 01.12.2024"};
}

void TestClaimCli::faults()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, errors);
    const TDutyRun run = RunDutyCli(options);
    QCOMPARE(run.Exit, 2);
    // Nothing may reach stdout on a fault, or a script reading the first line would take it for a
    // sum.
    QVERIFY(run.Out.isEmpty());
    const QStringList lines = Err(run).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // An equal count rules out extra messages and also keeps lines[i] below within bounds, since a
    // failed QCOMPARE leaves the test.
    QCOMPARE(lines.size(), errors.size());
    // Only the beginning of a message is fixed; the advice after it may be reworded freely.
    for (int i = 0; i < errors.size(); ++i)
        QVERIFY2(lines[i].startsWith(errors[i]), qPrintable(lines[i]));
}

// The built-in rates reach 31.10.2026. The input is correct but cannot be calculated, hence exit 3
// and not 2, and the message names the first day without a rate rather than the last day asked
// for.
void TestClaimCli::noRateAfterTheTable()
{
    const TDutyRun run = RunDutyCli({"interest", "--debt", "100000", "--due", "30.09.2026", "--to", "01.12.2026"});
    QCOMPARE(run.Exit, 3);
    QVERIFY(run.Out.isEmpty());
    QVERIFY(Err(run).startsWith(QStringLiteral("gosposhlina-duty: нет ставки на 01.11.2026")));
    QVERIFY(Err(run).contains(QStringLiteral("--rates")) && Err(run).contains(QStringLiteral("--rate-held-to")));
    // Held on: 100 000 × 0,14 × 31/365 + × 0,14 × 30/365 + 1 day... to 01.12.2026:
    // 01.10-31.10 31 days table, 01.11-01.12 31 days held: 100 000 × 0,14 × 62/365 = 2378,0822.
    const TDutyRun held = RunDutyCli({"interest", "--debt", "100000", "--due", "30.09.2026", "--to", "01.12.2026",
                                      "--rate-held-to", "01.12.2026"});
    QCOMPARE(held.Exit, 0);
    QCOMPARE(held.Lines().value(0), QStringLiteral("2378.08"));
    // The rate is the same 14 % as in October, yet the held days get a row of their own, so that
    // the note marks just the part that rests on the user's word.
    QCOMPARE(Periods(held).value(1),
             QStringLiteral("01.11.2026\t01.12.2026\t31\t100000.00\t14.00%\t365\t1189.04\tставка продлена вами"));
    // Before 01.08.2016 the program has no rate of ст. 395 at all.
    const TDutyRun early = RunDutyCli({"interest", "--debt", "100000", "--due", "30.06.2016", "--to", "10.08.2016"});
    QCOMPARE(early.Exit, 3);
    // Due 30.06.2016, the first day is 01.07.2016, a month before the table begins.
    QVERIFY(Err(early).contains(QStringLiteral("01.07.2016")));
    // Holding carries a known rate forward, so it cannot help with days before the first one and
    // must not be offered.
    QVERIFY(!Err(early).contains(QStringLiteral("--rate-held-to")));
}

void TestClaimCli::ratesFile()
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("rates.txt"));
    QFile file(good);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Covers a table as copied from a page: a heading line, tabs, decimal commas and the newest
    // date first. The other files below use a space instead of the tab.
    file.write("Дата\tСтавка\n21.12.2026\t13,50\n27.07.2026\t14,00\n");
    // Closing writes out what QFile still buffers; without it the program could read an empty or
    // cut file.
    file.close();
    // 01.12.2026 is before the given row: the held 14 % is the person's word,
    // from 01.11.2026 on: 100 000 × 0,14 × 31/365 = 1189,0411 for November.
    const TDutyRun run = RunDutyCli({"interest", "--debt", "100000", "--due", "31.10.2026", "--to", "21.12.2026",
                                     "--rates", good});
    QCOMPARE(run.Exit, 0);
    // The second row, so the 50 days from 01.11 to 20.12 must fit in one row before it. They get
    // their 14 % without --rate-held-to, and the new rate counts from its own date: 100 000 ×
    // 0,135 / 365 = 36,99.
    QCOMPARE(Periods(run).value(1),
             QStringLiteral("21.12.2026\t21.12.2026\t1\t100000.00\t13.50%\t365\t36.99\tставка указана вами"));

    const QString contradicting = dir.filePath(QStringLiteral("wrong.txt"));
    QFile wrong(contradicting);
    QVERIFY(wrong.open(QIODevice::WriteOnly));
    // The key rate was 9,50 % from that day, so this file contradicts the built-in table. It has
    // to be refused with the date named, not allowed to replace a known rate.
    wrong.write("14.02.2022 9,00\n");
    wrong.close();
    const TDutyRun refused = RunDutyCli({"interest", "--debt", "100000", "--due", "31.12.2021", "--to",
                                         "31.03.2022", "--rates", contradicting});
    QCOMPARE(refused.Exit, 2);
    QVERIFY(Err(refused).contains(QStringLiteral("14.02.2022")));

    const QString broken = dir.filePath(QStringLiteral("broken.txt"));
    QFile bad(broken);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // The first line is good and the second has a date without a rate: one bad line refuses the
    // whole file, and the message gives its number counted from 1.
    bad.write("21.12.2026 13,50\n09.01.2027\n");
    bad.close();
    const TDutyRun faulty = RunDutyCli({"interest", "--debt", "1", "--due", "31.10.2026", "--to", "21.12.2026",
                                        "--rates", broken});
    QCOMPARE(faulty.Exit, 2);
    QVERIFY(Err(faulty).contains(QStringLiteral("строка 2")));
}

void TestClaimCli::housingPenalty()
{
    // Due 10.02.2025, paid on the 91st day: 10 000 × 9,5 % × 60/300 = 190 + × 1/130 = 7,3077.
    const TDutyRun run = RunDutyCli({"housing-penalty", "--charge", "01.2025=10000@10.02.2025", "--pay",
                                     "12.05.2025=10000@01.2025", "--to", "30.06.2025"});
    QCOMPARE(run.Exit, 0);
    // Interest of 190,00 + 7,31. The bill is paid in full on 12.05, so nothing is left to add to
    // the penalty and the next line repeats it; no row runs on to 30.06.
    QCOMPARE(run.Lines().value(0), QStringLiteral("197.31"));
    QCOMPARE(run.Lines().value(1), QStringLiteral("197.31"));
    // The steps are counted from 11.02, the day after the due date: days 1–30 are free, 31–90 cost
    // 1/300 and day 91, 12.05, costs 1/130. The free days still get a row with a zero amount.
    QCOMPARE(Periods(run), QStringList({"11.02.2025\t12.03.2025\t30\t10000.00\t-\t-\t0.00\tза 01.2025; дни 1–30 просрочки",
                                        "13.03.2025\t11.05.2025\t60\t10000.00\t1/300×9.50%\t-\t190.00\tза 01.2025; "
                                        "меньшая из 9,5 % и ставки на 12.05.2025",
                                        "12.05.2025\t12.05.2025\t1\t10000.00\t1/130×9.50%\t-\t7.31\tза 01.2025; "
                                        "меньшая из 9,5 % и ставки на 12.05.2025"}));
    // The law's due date: December 2024's bill on 10.01.2025, a Friday.
    const TDutyRun byLaw = RunDutyCli({"housing-penalty", "--charge", "12.2024=1000", "--to", "09.02.2025"});
    QCOMPARE(byLaw.Exit, 0);
    // The charge has no @ date, so the program finds the due date itself. The row's first day,
    // 11.01, shows which it took, and its 30 days are exactly the free ones.
    QVERIFY(Periods(byLaw).value(0).startsWith(QStringLiteral("11.01.2025\t09.02.2025\t30")));
    // Capital repair: no 1/130 step.
    const TDutyRun capital = RunDutyCli({"housing-penalty", "--capital-repair", "--charge", "01.2025=10000@10.02.2025",
                                         "--pay", "12.05.2025=10000", "--to", "30.06.2025"});
    QCOMPARE(capital.Exit, 0);
    // All 61 days after the free 30 go at 1/300: 10 000 × 0,095 × 61 / 300 = 193,17, against
    // 197,31 with the 1/130 step.
    QCOMPARE(capital.Lines().value(0), QStringLiteral("193.17"));
}

void TestClaimCli::housingRefusals()
{
    // A month without a due date is enough for 12.2024 in housingPenalty(), but for 02.2026 the
    // program declines to choose one and names the month.
    const TDutyRun february = RunDutyCli({"housing-penalty", "--charge", "02.2026=1000", "--to", "30.06.2026"});
    QCOMPARE(february.Exit, 3);
    QVERIFY(Err(february).contains(QStringLiteral("02.2026")));
    // The rate is held to the last day on purpose: otherwise the run could stop for want of a rate
    // and also give exit 3, without reaching the question of the rules from 2027.
    const TDutyRun after = RunDutyCli({"housing-penalty", "--charge", "10.2026=1000@16.11.2026", "--to", "31.01.2027",
                                       "--rate-held-to", "31.01.2027"});
    QCOMPARE(after.Exit, 3);
    QVERIFY(Err(after).contains(QStringLiteral("01.01.2027")) && Err(after).contains(QStringLiteral("--after-2026")));
    const TDutyRun stated = RunDutyCli({"housing-penalty", "--charge", "10.2026=10000@16.11.2026", "--to", "31.01.2027",
                                        "--rate-held-to", "31.01.2027", "--after-2026", "general"});
    QCOMPARE(stated.Exit, 0);
    // The free days end on 16.12.2026. Then 15 days at 9,5 % give 47,50, and 31 days of January at
    // the held 14 % give 144,67: under "general" the 9,5 % ceiling ends with 2026.
    QCOMPARE(stated.Lines().value(0), QStringLiteral("192.17"));
    const TDutyRun bad = RunDutyCli({"housing-penalty", "--charge", "13.2025=1", "--pay", "x", "--to", "30.06.2026"});
    QCOMPARE(bad.Exit, 2);
    // The month 13 and the payment "x" are both reported, each with its own prefix, so counting
    // the prefix counts the faults.
    QCOMPARE(Err(bad).count(QStringLiteral("gosposhlina-duty: ")), 2);
}

void TestClaimCli::sheet()
{
    if (!HavePopplerTools())
        QSKIP("poppler-utils are not installed");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("calc.pdf"));
    // The period is long enough to meet both moratoria, and --moratorium 2020 asks for the earlier
    // one, which the sheet must then explain.
    const TDutyRun run = RunDutyCli({"interest", "--debt", "100000", "--due", "31.03.2020", "--to", "31.12.2024",
                                     "--moratorium", "2020", "--sheet", pdf});
    QCOMPARE(run.Exit, 0);
    const QString text = PdfPlainText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Расчёт процентов по ст. 395 ГК РФ")), qPrintable(text));
    // The cells of a row come out of the PDF as one line of text, so a match proves their order as
    // well as their values.
    QVERIFY(text.contains(QStringLiteral("01.04.2022 10.04.2022 10 100 000,00 20,00 % 365 0,00 мораторий 2022 г.")));
    QVERIFY(text.contains(QStringLiteral("Цена иска")));
    QVERIFY(text.contains(QStringLiteral("KeyRate")));                   // the rates' source
    // The first moratorium begins on 06.04.2020, not on the first day of delay, 01.04; the row
    // ends on 26.04, the last day at 6 %.
    QVERIFY(text.contains(QStringLiteral("06.04.2020 26.04.2020 21 100 000,00 6,00 % 366 0,00 мораторий 2020 г.")));
    QVERIFY(text.contains(QStringLiteral("должник был в перечне")));    // the setting that changed the result
    QVERIFY(text.contains(QStringLiteral("по одному источнику")));      // the rules read from one source
    QVERIFY(text.contains(QStringLiteral("Госпошлина")));
}

// The batch: a row with a debt gets its interest, price and the price's duty;
// a row of demands stays as it was; both in one row is an error.
void TestClaimCli::csvColumns()
{
    const QByteArray input = "court,payer,demands,debt,due,to,paid,penalty,moratorium,order\n"
                             "general,individual,,100000,31.12.2023,31.12.2024,,,,\n"
                             "general,individual,claim=1000,,,,,,,\n"
                             "general,individual,,50000,25.07.2024,31.07.2024,\"29.07.2024=20000; \",,,да\n"
                             "general,individual,,100000,31.03.2022,31.10.2022,,,off,\n"
                             "arbitration,organisation,,30000,15.10.2024,05.11.2024,,1/300,,\n"
                             "general,individual,claim=1,5,01.01.2024,02.01.2024,,,,\n"
                             "general,individual,,1000,30.09.2026,01.12.2026,,,,\n"
                             "general,individual,,1000,01.01.2024,02.01.2024,01.01.2024,,,\n";
    const TDutyRun run = RunDutyCli({"--csv"}, input);
    // Some rows failed and the rest have results: a bad row puts its message in the error column
    // and does not stop the batch.
    QCOMPARE(run.Exit, 1);
    const QStringList lines = run.Lines();
    QCOMPARE(lines.value(0), QStringLiteral("court,payer,demands,debt,due,to,paid,penalty,moratorium,order,interest,"
                                            "claim_price,duty,error"));
    QVERIFY(lines.value(1).endsWith(QStringLiteral(",17500.00,117500.00,4525,")));
    // No debt, so interest and price stay empty rather than zero.
    QVERIFY(lines.value(2).endsWith(QStringLiteral(",,,4000,")));
    // 119,67 on 30 000 outstanding; a court order: 50 % × 4 000.
    QVERIFY2(lines.value(3).endsWith(QStringLiteral(",119.67,30119.67,2000,")), qPrintable(lines.value(3)));
    // 4 000 + 3 % × 6 221,92 = 4 186,66 → 4 187.
    QVERIFY(lines.value(4).endsWith(QStringLiteral(",6221.92,106221.92,4187,")));
    // The same claim as the "1/300" row of penalties_data(), so the batch and the single command
    // must agree on 417,00.
    QVERIFY(lines.value(5).endsWith(QStringLiteral(",417.00,30417.00,10000,")));
    QVERIFY(lines.value(6).contains(QStringLiteral("и долг, и требования")));
    // Asked for alone, a missing rate ends the run with exit 3; in a batch it is the fault of this
    // row.
    QVERIFY(lines.value(7).contains(QStringLiteral("нет ставки на 01.11.2026")));
    QVERIFY(lines.value(8).contains(QStringLiteral("оплата «01.01.2024»")));

    // Russian names: the added columns are too; a file of demands alone gains none.
    const TDutyRun russian = RunDutyCli({"--csv"}, QByteArray("суд;плательщик;долг;срок;дата_расчёта\n"
                                                              "general;individual;100000;31.12.2023;31.12.2024\n"));
    QCOMPARE(russian.Exit, 0);
    // The separator of the input, here a semicolon, is kept for the added columns too.
    QCOMPARE(russian.Lines().value(0), QStringLiteral("суд;плательщик;долг;срок;дата_расчёта;проценты;цена_иска;пошлина;ошибка"));
    const TDutyRun plain = RunDutyCli({"--csv"}, "court,payer,demands\ngeneral,individual,claim=1000\n");
    QCOMPARE(plain.Lines().value(0), QStringLiteral("court,payer,demands,duty,error"));
    const TDutyRun missing = RunDutyCli({"--csv"}, "court,payer,debt,due\ngeneral,individual,1,01.01.2024\n");
    // A missing column would spoil every row, so the file is refused as a whole with exit 2, and
    // the message gives both names the column may have.
    QCOMPARE(missing.Exit, 2);
    QVERIFY(Err(missing).contains(QStringLiteral("to (дата_расчёта)")));
}

void TestClaimCli::csvRates()
{
    const QByteArray input = "court,payer,debt,due,to\ngeneral,individual,100000,30.09.2026,01.12.2026\n";
    // 100 000 × 0,14 × 62/365 = 2378,0822 on the held rate.
    const TDutyRun held = RunDutyCli({"--csv", "--rate-held-to", "01.12.2026"}, input);
    QCOMPARE(held.Exit, 0);
    // The same interest as in noRateAfterTheTable(), so --rate-held-to works alike for a batch and
    // for a single claim.
    QVERIFY(held.Lines().value(1).contains(QStringLiteral(",2378.08,102378.08,")));
    QTemporaryDir dir;
    QFile wrong(dir.filePath(QStringLiteral("wrong.txt")));
    QVERIFY(wrong.open(QIODevice::WriteOnly));
    wrong.write("14.02.2022 9,00\n");
    wrong.close();
    const TDutyRun refused = RunDutyCli({"--csv", "--rates", wrong.fileName()}, input);
    // The row's days all lie in 2026 and have no use for the rate of 2022; the file is refused all
    // the same, before any row can count as failed, so the code is 2 and not 1.
    QCOMPARE(refused.Exit, 2);
    QVERIFY(Err(refused).contains(QStringLiteral("14.02.2022")));
}

// Runs without a GUI application, so no display is needed. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestClaimCli)
#include "tst_claimcli.moc"
