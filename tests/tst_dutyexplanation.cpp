// The words beside the duty figures: one case of each kind of how-computed
// line and copied sentence, for the law from 09.09.2024 and the edition until
// 08.09.2024. In the expected texts "_" stands for the no-break space that
// keeps a number, a provision or a per cent sign on one line.

#include <QTest>

#include "app/ScreenRules.h"
#include "wording/DutyExplanation.h"

// Lets QVariant hold a TDutyChoice, which addColumn<TDutyChoice>() and QFETCH(TDutyChoice, ...)
// rely on. It stays at global scope and ahead of the tables, because the macro specialises a Qt
// template that must be known before its first use.
Q_DECLARE_METATYPE(TDutyChoice)

namespace {

// Builds an expected text from a readable literal. Every underscore is turned into U+00A0, so
// "3_%" stands for a 3 and a per cent sign that cannot be parted, and a text that really contains
// an underscore cannot be written this way.
QString Nb(const char *text)
{
    // The literals hold Cyrillic letters, a real minus sign and an ellipsis, so the bytes are
    // decoded as UTF-8 before the replacement.
    return QString::fromUtf8(text).replace(QLatin1Char('_'), QChar(0x00A0));
}

// Keeps the rows short. The three numbers are plain ints, so a swapped pair still compiles: the
// order is court, instance, payer. In the tables below court 0 goes with article 333.19 and court
// 1 with 333.21; instance 0 is the claim itself, 1 the appeal and cassation pair, 2 the
// supervisory complaint, and -1 means nothing is chosen.
TDutyChoice Choice(int court, int instance, int payer, bool order)
{
    return ChoiceFromIndices(court, instance, payer, order);
}

} // namespace

// Qt Test runs each private slot as a test and fills it from the slot of the same name with _data
// added. Rename such a pair together, or QFETCH will find no columns to read.
class TestDutyExplanation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pieces_data();
    void pieces();
    void currentDuty_data();
    void currentDuty();
    void currentChange_data();
    void currentChange();
    void currentConsumer_data();
    void currentConsumer();
    void untilEdition_data();
    void untilEdition();
};

// The functions under test are called here, while the table is being built, and the test slot only
// compares two finished strings. A breakpoint for a failing row therefore belongs in this slot.
void TestDutyExplanation::pieces_data()
{
    QTest::addColumn<QString>("got");
    QTest::addColumn<QString>("expected");
    QTest::newRow("roubles") << GroupedRoubles(1234567) << Nb("1_234_567");
    QTest::newRow("small roubles") << GroupedRoubles(400) << Nb("400");
    // Leading zeros go, but the fraction stays as entered: the final 0 of .50 is kept and the
    // point becomes a comma.
    QTest::newRow("amount as typed") << ShownAmount("0001234567.50") << Nb("1_234_567,50");
    QTest::newRow("amount, point only") << ShownAmount(".") << Nb("0");
    QTest::newRow("amount, trailing point") << ShownAmount("12.") << Nb("12");
    QTest::newRow("amount, leading point") << ShownAmount(".5") << Nb("0,5");
    // A long fraction is cut after six digits, not rounded: 1.12345678 gives 1,123456… where
    // rounding would give 1,123457. The ellipsis tells the reader that digits were dropped.
    QTest::newRow("amount, long fraction cut") << ShownAmount("1.12345678") << Nb("1,123456…");
    // 400 digits leave a first group of one digit, since 400 = 3 × 133 + 1. Five groups are shown,
    // 1 + 4 × 3 = 13 digits, and then the ellipsis.
    QTest::newRow("amount, huge cut") << ShownAmount(QString(400, QLatin1Char('9')))
                                      << Nb("9_999_999_999_999…");
    // Grouping has to follow the full 16 digits, not the 13 that remain. The 0 among the ones
    // shows whether a digit has moved to another group, and the fraction disappears along with the
    // cut digits.
    QTest::newRow("amount, cut keeps the groups' places") << ShownAmount("1111111110111111.10")
                                                          << Nb("1_111_111_110_111…");
    // With 18 digits the first group is full, so the same five groups hold 15 digits instead of
    // 13.
    QTest::newRow("amount, cut after whole groups") << ShownAmount("123456789012345678")
                                                    << Nb("123_456_789_012_345…");
    // Rates are passed in hundredths of a per cent: 300 is 3 %, 250 is 2,5 % and 35 is 0,35 %,
    // without needless trailing zeros.
    QTest::newRow("rate 3") << ShownRate(300) << Nb("3_%");
    QTest::newRow("rate 2,5") << ShownRate(250) << Nb("2,5_%");
    QTest::newRow("rate 0,35") << ShownRate(35) << Nb("0,35_%");
}

void TestDutyExplanation::pieces()
{
    QFETCH(QString, got);
    QFETCH(QString, expected);
    // The comparison is exact, so an ordinary space where a no-break space is expected fails the
    // row even though both look alike in the output.
    QCOMPARE(got, expected);
}

// Amounts are strings, which lets a row pass an empty field or 400 digits. Each row expects the
// same calculation twice: alone in "how", and inside a full sentence ending with a point in
// "copy".
void TestDutyExplanation::currentDuty_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<TDutyChoice>("choice");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("copy");
    QTest::newRow("bracket") << "250000" << Choice(0, 0, 0, false) << Nb("8_500")
                             << Nb("пп._1 п._1 ст._333.19 НК РФ: 4_000 + 3_% × (250_000 − 100_000) = 8_500")
                             << Nb("Государственная пошлина в размере 8_500 руб. рассчитана по пп._1 п._1 ст._333.19 НК РФ: "
                                   "4_000 + 3_% × (250_000 − 100_000) = 8_500.");
    // 3 % of 23 456,78 is 703,7034, so the exact result is 4 703,7034. The text shows it in full
    // and puts the whole-rouble sum after the arrow; the arrow is absent where the result is
    // already whole, as in the row above.
    QTest::newRow("rounded") << "123456.78" << Choice(0, 0, 1, false) << Nb("4_704")
                             << Nb("пп._1 п._1 ст._333.19 НК РФ: 4_000 + 3_% × (123_456,78 − 100_000) = 4_703,7034 → 4_704")
                             << Nb("Государственная пошлина в размере 4_704 руб. рассчитана по пп._1 п._1 ст._333.19 НК РФ: "
                                   "4_000 + 3_% × (123_456,78 − 100_000) = 4_703,7034 → 4_704.");
    // An empty amount falls into the first bracket. Its duty is flat, so the text names the
    // bracket's limit instead of a formula.
    QTest::newRow("first bracket") << "" << Choice(1, 0, 0, false) << Nb("10_000")
                                   << Nb("пп._1 п._1 ст._333.21 НК РФ: цена иска до 100_000 — 10_000")
                                   << Nb("Государственная пошлина в размере 10_000 руб. рассчитана по пп._1 п._1 ст._333.21 НК РФ: "
                                         "цена иска до 100_000 — 10_000.");
    // 0,15 % of 900 000 000 is 1 350 000, and with 314 000 that makes 1 664 000. The uncapped
    // result stays in the text so that the reader sees why the cap applies.
    QTest::newRow("cap") << "1000000000" << Choice(0, 0, 0, false) << Nb("900_000")
                         << Nb("пп._1 п._1 ст._333.19 НК РФ: 314_000 + 0,15_% × (1_000_000_000 − 100_000_000) = "
                               "1_664_000, но не более 900_000")
                         << Nb("Государственная пошлина в размере 900_000 руб. рассчитана по пп._1 п._1 ст._333.19 НК РФ: "
                               "314_000 + 0,15_% × (1_000_000_000 − 100_000_000) = 1_664_000, но не более 900_000.");
    // Here the formula is followed directly by the cap, with no intermediate result, and the
    // amount itself appears in its cut form.
    QTest::newRow("beyond every cap") << QString(400, QLatin1Char('9')) << Choice(0, 0, 0, false) << Nb("900_000")
                                      << Nb("пп._1 п._1 ст._333.19 НК РФ: 314_000 + 0,15_% × (9_999_999_999_999… − "
                                            "100_000_000), но не более 900_000")
                                      << Nb("Государственная пошлина в размере 900_000 руб. рассчитана по пп._1 п._1 "
                                            "ст._333.19 НК РФ: 314_000 + 0,15_% × (9_999_999_999_999… − 100_000_000), "
                                            "но не более 900_000.");
    // Rounding must come only after halving. 4 000 + 1 500,90 is 5 500,90, half of it is 2 750,45,
    // and the duty is 2 750. Rounding the bracket to 5 501 first would give 2 750,50 and then 2
    // 751.
    QTest::newRow("court order, rounded once") << "150030" << Choice(0, 0, 0, true) << Nb("2_750")
                                               << Nb("пп._2 п._1 ст._333.19 НК РФ: 50_% × (4_000 + 3_% × (150_030 − 100_000)) "
                                                     "= 2_750,45 → 2_750")
                                               << Nb("Государственная пошлина в размере 2_750 руб. рассчитана по пп._2 п._1 "
                                                     "ст._333.19 НК РФ: 50_% × (4_000 + 3_% × (150_030 − 100_000)) = "
                                                     "2_750,45 → 2_750.");
    QTest::newRow("court order minimum") << "100000" << Choice(1, 0, 1, true) << Nb("8_000")
                                         << Nb("пп._3 п._1 ст._333.21 НК РФ: 50_% × 10_000 = 5_000, но не менее 8_000")
                                         << Nb("Государственная пошлина в размере 8_000 руб. рассчитана по пп._3 п._1 "
                                               "ст._333.21 НК РФ: 50_% × 10_000 = 5_000, но не менее 8_000.");
    // One choice yields two separate fees. "How" puts each on its own line, while "copy" joins
    // them into a single sentence.
    QTest::newRow("appeal and cassation") << "250000" << Choice(0, 1, 0, false) << Nb("3_000 или 5_000")
                                          << Nb("Апелляционная жалоба: 3_000 руб. (пп._19 п._1 ст._333.19 НК РФ)\n"
                                                "Кассационная жалоба: 5_000 руб. (пп._20 п._1 ст._333.19 НК РФ)")
                                          << Nb("Государственная пошлина за апелляционную жалобу составляет 3_000 руб. "
                                                "(пп._19 п._1 ст._333.19 НК РФ), за кассационную жалобу — 5_000 руб. "
                                                "(пп._20 п._1 ст._333.19 НК РФ).");
    // The order flag is set, yet a plain flat fee is expected: no halving and no court order
    // provision.
    QTest::newRow("supreme court, organisation") << "" << Choice(1, 2, 1, true) << Nb("80_000")
                                                 << Nb("пп._21 п._1 ст._333.21 НК РФ: надзорная жалоба — 80_000")
                                                 << Nb("Государственная пошлина за надзорную жалобу составляет 80_000 руб. "
                                                       "(пп._21 п._1 ст._333.21 НК РФ).");
    QTest::newRow("no instance") << "100" << Choice(0, -1, 0, false) << "0" << "Инстанция не выбрана"
                                 << "Инстанция не выбрана: государственная пошлина не рассчитана.";
}

void TestDutyExplanation::currentDuty()
{
    QFETCH(QString, amount);
    QFETCH(TDutyChoice, choice);
    QFETCH(QString, sum);
    QFETCH(QString, how);
    QFETCH(QString, copy);
    const TDutyBlock block = DescribeCurrentDuty(amount, choice);
    QCOMPARE(block.Sum, sum);
    QCOMPARE(block.How, how);
    QCOMPARE(block.Copy, copy);
    // Two figures are two, each paid on its own, never a sum of them.
    if (block.Figures.empty())
        return;
    // The block's explanation must be exactly its figures' explanations joined by line breaks, so
    // the two cannot drift apart. The sum is checked with contains() because "3_000 или 5_000"
    // holds both figures at once.
    QStringList lines;
    for (const TDutyFigure &figure : block.Figures) {
        lines << figure.How;
        QVERIFY2(block.Sum.contains(figure.Sum), qPrintable(figure.Sum));
    }
    QCOMPARE(lines.join(QLatin1Char('\n')), how);
}

void TestDutyExplanation::currentChange_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<TDutyChoice>("choice");
    QTest::addColumn<QStringList>("shown"); // before, after, result line, bare difference
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("copy");
    // The two duties are 4 000 + 3 % × 50 000 = 5 500 and 4 000 + 3 % × 150 000 = 8 500, so 3 000
    // is to be paid in addition.
    QTest::newRow("raised") << "150000" << "250000" << Choice(0, 0, 0, false)
                            << QStringList{Nb("5_500"), Nb("8_500"), Nb("К доплате: 3_000"), Nb("3_000")}
                            << Nb("пп._1 п._1 ст._333.19 НК РФ: 5_500 при цене иска 150_000, 8_500 при цене иска 250_000; "
                                  "8_500 − 5_500 = 3_000")
                            << Nb("Государственная пошлина к доплате составляет 3_000 руб. (пп._1 п._1 ст._333.19 НК РФ: "
                                  "5_500 при цене иска 150_000, 8_500 при цене иска 250_000; 8_500 − 5_500 = 3_000).");
    // The subtraction is written with the rounded duty 4 704, not with 4 703,7034. The larger sum
    // comes first, so the difference is positive and the wording alone says it is a refund. The
    // order flag is set here too, but both sums are expected whole, under the provision for an
    // ordinary claim.
    QTest::newRow("lowered, sums rounded first") << "123456.78" << "100000" << Choice(0, 0, 0, true)
                                                 << QStringList{Nb("4_704"), Nb("4_000"), Nb("К возврату: 704"), "704"}
                                                 << Nb("пп._1 п._1 ст._333.19 НК РФ: 4_704 при цене иска 123_456,78, "
                                                       "4_000 при цене иска 100_000; 4_704 − 4_000 = 704")
                                                 << Nb("Государственная пошлина к возврату составляет 704 руб. (пп._1 п._1 "
                                                       "ст._333.19 НК РФ: 4_704 при цене иска 123_456,78, 4_000 при цене "
                                                       "иска 100_000; 4_704 − 4_000 = 704).");
    // An empty amount is shown as 0. When the duties are equal, the explanation ends after them
    // and no subtraction is written.
    QTest::newRow("same") << "" << "100000" << Choice(1, 0, 0, false)
                          << QStringList{Nb("10_000"), Nb("10_000"), "Размер госпошлины не изменился", "0"}
                          << Nb("пп._1 п._1 ст._333.21 НК РФ: 10_000 при цене иска 0, 10_000 при цене иска 100_000")
                          << Nb("Размер государственной пошлины не изменился (пп._1 п._1 ст._333.21 НК РФ: 10_000 при "
                                "цене иска 0, 10_000 при цене иска 100_000).");
    // Fees that do not depend on the amount are listed once with both provisions, instead of being
    // repeated for each amount.
    QTest::newRow("flat fees") << "1" << "2" << Choice(1, 1, 1, false)
                               << QStringList{Nb("30_000 или 50_000"), Nb("30_000 или 50_000"),
                                              "Размер госпошлины не изменился", "0"}
                               << Nb("пп._19 и 20 п._1 ст._333.21 НК РФ: апелляционная жалоба — 30_000, кассационная "
                                     "жалоба — 50_000 независимо от цены иска")
                               << Nb("Размер государственной пошлины не изменился (пп._19 и 20 п._1 ст._333.21 НК РФ: "
                                     "апелляционная жалоба — 30_000, кассационная жалоба — 50_000 независимо от цены "
                                     "иска).");
}

void TestDutyExplanation::currentChange()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(TDutyChoice, choice);
    QFETCH(QStringList, shown);
    QFETCH(QString, how);
    QFETCH(QString, copy);
    const TChangeBlock block = DescribeCurrentChange(before, after, choice);
    // The inner parentheses are required: without them the preprocessor would split the braced
    // list at its commas and pass QCOMPARE too many arguments. The order of the four texts must
    // match the "shown" column.
    QCOMPARE((QStringList{block.Before, block.After, block.Result, block.Difference}), shown);
    QCOMPARE(block.How, how);
    QCOMPARE(block.Copy, copy);
}

void TestDutyExplanation::currentConsumer_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("copy");
    // Exactly 1 000 000 is still exempt, so the limit is inclusive. The copied sentence speaks of
    // exemption here and not of a duty of 0 roubles.
    QTest::newRow("exempt") << "1000000" << "0"
                            << Nb("пп._4 п._2 ст._333.36 НК РФ: цена иска 1_000_000 не превышает 1_000_000, пошлина не "
                                  "уплачивается")
                            << Nb("Истец освобожден от уплаты государственной пошлины по пп._4 п._2 ст._333.36 НК РФ: цена "
                                  "иска 1_000_000 не превышает 1_000_000, пошлина не уплачивается.");
    QTest::newRow("reduced") << "1500000" << Nb("5_000")
                             << Nb("п._3 ст._333.36 НК РФ: (25_000 + 1_% × (1_500_000 − 1_000_000)) − 25_000 = 5_000")
                             << Nb("Государственная пошлина в размере 5_000 руб. рассчитана по п._3 ст._333.36 НК РФ: "
                                   "(25_000 + 1_% × (1_500_000 − 1_000_000)) − 25_000 = 5_000.");
    // 1 % of the 50,50 above the limit is 0,505, which rounds up to a duty of 1 rouble.
    QTest::newRow("reduced, rounded") << "1000050.5" << "1"
                                      << Nb("п._3 ст._333.36 НК РФ: (25_000 + 1_% × (1_000_050,5 − 1_000_000)) − 25_000 = "
                                            "0,505 → 1")
                                      << Nb("Государственная пошлина в размере 1 руб. рассчитана по п._3 ст._333.36 НК РФ: "
                                            "(25_000 + 1_% × (1_000_050,5 − 1_000_000)) − 25_000 = 0,505 → 1.");
    // The cap applies to the full duty before 25 000 is taken off, so the largest result is 900
    // 000 − 25 000 = 875 000, and the text shows the cap in place of the bracket formula.
    QTest::newRow("capped") << "600000000" << Nb("875_000")
                            << Nb("п._3 ст._333.36 НК РФ: 900_000 − 25_000 = 875_000")
                            << Nb("Государственная пошлина в размере 875_000 руб. рассчитана по п._3 ст._333.36 НК РФ: "
                                  "900_000 − 25_000 = 875_000.");
}

void TestDutyExplanation::currentConsumer()
{
    QFETCH(QString, amount);
    QFETCH(QString, sum);
    QFETCH(QString, how);
    QFETCH(QString, copy);
    const TDutyBlock block = DescribeCurrentConsumerDuty(amount);
    QCOMPARE(block.Sum, sum);
    QCOMPARE(block.How, how);
    QCOMPARE(block.Copy, copy);
}

// The functions for the earlier edition return one explanation string, so there is no sum or
// copied sentence to check. Each expected text names the edition right after the provision, which
// keeps it distinct from the current law's line.
void TestDutyExplanation::untilEdition_data()
{
    QTest::addColumn<QString>("got");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bracket") << DescribeDutyUntil2024("150000", Choice(0, 0, 0, false))
                             << Nb("пп._1 п._1 ст._333.19 НК РФ (ред. до 09.09.2024): 3_200 + 2_% × (150_000 − 100_000) = "
                                   "4_200");
    QTest::newRow("floor") << DescribeDutyUntil2024("5000", Choice(0, 0, 0, false))
                           << Nb("пп._1 п._1 ст._333.19 НК РФ (ред. до 09.09.2024): 4_% × 5_000 = 200, но не менее 400");
    // 0,5 % of 25 is 0,125, so the inner duty is 13 200,125 and half of it 6 600,0625. All four
    // decimals are expected: rounding the inner duty to kopecks first would give 6 600,065.
    QTest::newRow("exact half kopeck") << DescribeDutyUntil2024("1000025", Choice(0, 0, 0, true))
                                       << Nb("пп._2 п._1 ст._333.19 НК РФ (ред. до 09.09.2024): 50_% × (13_200 + 0,5_% × "
                                             "(1_000_025 − 1_000_000)) = 6_600,0625");
    // With court 1 the order flag changes nothing in this edition: the ordinary 4 % is expected,
    // without the 50 % that the current law's row for the same court shows.
    QTest::newRow("arbitration has no order duty") << DescribeDutyUntil2024("50000", Choice(1, 0, 0, true))
                                                   << Nb("пп._1 п._1 ст._333.21 НК РФ (ред. до 09.09.2024): 4_% × 50_000 = "
                                                         "2_000");
    // A single fee covers both kinds of complaint here, unlike the two figures under the current
    // law.
    QTest::newRow("appeal or cassation") << DescribeDutyUntil2024("", Choice(0, 1, 0, false))
                                         << Nb("пп._9 п._1 ст._333.19 НК РФ (ред. до 09.09.2024): апелляционная или "
                                               "кассационная жалоба — 150");
    // 3 200 + 2 % × 100 000 is 5 200, and less 3 200 that leaves 2 000.
    QTest::newRow("change") << DescribeChangeUntil2024("100000", "200000", Choice(0, 0, 0, false))
                            << Nb("пп._1 п._1 ст._333.19 НК РФ (ред. до 09.09.2024): 3_200 при цене иска 100_000, 5_200 "
                                  "при цене иска 200_000; 5_200 − 3_200 = 2_000");
    // 0,5 % of the 1 000 000 above the limit is 5 000; the 13 200 is added and taken off again, so
    // only this part remains.
    QTest::newRow("consumer") << DescribeConsumerDutyUntil2024("2000000")
                              << Nb("п._3 ст._333.36 НК РФ (ред. до 09.09.2024): (13_200 + 0,5_% × (2_000_000 − 1_000_000)) "
                                    "− 13_200 = 5_000");
}

void TestDutyExplanation::untilEdition()
{
    QFETCH(QString, got);
    QFETCH(QString, expected);
    QCOMPARE(got, expected);
}

// The tests only build and compare strings, so no application object is created. The .moc include
// below is needed because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_APPLESS_MAIN(TestDutyExplanation)
#include "tst_dutyexplanation.moc"
