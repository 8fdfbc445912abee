// The screens' rules without a window: the amount filter, the conversion of
// the filtered text, the argument mapping and screen 2's comparison line.
#include "amountinput/AmountConversion.h"
#include "amountinput/AmountFilter.h"
#include "app/ScreenRules.h"
#include "platform/FloatFormat.h"
#include "platform/SysErrors.h"

#include <QtTest>

#include <bit>
#include <clocale>
#include <limits>

// Pairs each test slot with its _data slot where there is one: Qt Test runs the slot once per row,
// and QFETCH and QTEST look the columns up by name. The rows follow an amount's path, from raw
// text through the filter and caret to the conversion, then the arguments and the comparison of
// two duties.
class TestAmountRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before every test function and data row, so the expected strings, written
    // with a point, hold whatever an earlier test set.
    void init() { SetDecimalSeparator(QLatin1Char('.')); }

    void filter_data();
    void filter();
    void caretFollowsTheKeptText_data();
    void caretFollowsTheKeptText();
    void filterIsLinearOnHugeText();

    void conversion_data();
    void conversion();
    void conversionBeyondExtendedFails_data();
    void conversionBeyondExtendedFails();
    void conversionIgnoresTheLocale();

    void argumentMapping();

    void comparison_data();
    void comparison();
};

void TestAmountRules::filter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("filtered");
    QTest::newRow("trailing letter") << "12a" << "12";
    QTest::newRow("leading letter") << "a12" << "12";
    QTest::newRow("grouped by spaces") << "1 000" << "1000";
    QTest::newRow("grouped, comma kopecks") << "1 234 567,89" << "1234567.89";
    QTest::newRow("grouped, roubles") << "250 000,00 руб." << "250000.00";
    QTest::newRow("rouble sign") << "250 000 ₽" << "250000";
    // The kopecks are picked up past the word between them and the roubles, and joined on with a
    // point.
    QTest::newRow("roubles and kopecks in words") << "250 000 руб. 00 коп." << "250000.00";
    QTest::newRow("р. after it") << "1 500 000,50 р." << "1500000.50";
    QTest::newRow("no-break and thin spaces") << QStringLiteral("1\u00a0234\u2009567\u202f890") << "1234567890";
    QTest::newRow("spaces around") << QStringLiteral("\t 250 000 \u00a0") << "250000";
    QTest::newRow("minus before a grouped amount") << "-250 000" << "250000";
    // Spaces group digits only in threes. The second group here has two, so the text is not one
    // grouped amount and just the first run stays.
    QTest::newRow("badly grouped keeps the run") << "10 20" << "10";
    // A word in front turns grouping off, although the minus two rows above does not; the run then
    // ends at the first space.
    QTest::newRow("word before keeps the run") << "цена 1 200 000 руб." << "1";
    QTest::newRow("letters around") << "abc1000025xyz" << "1000025";
    QTest::newRow("exponent of a huge number") << "1e400" << "1";
    QTest::newRow("second point stops it") << "12.5.7" << "12.5";
    // The first point opens the run and the second closes it, so the 5 is never reached.
    QTest::newRow("two points") << "..5" << ".";
    QTest::newRow("minus sign") << "-5" << "5";
    QTest::newRow("comma") << "1,5" << "1.5";
    // With a point later on, the comma is not taken for a decimal mark and ends the run: the
    // result is neither 1000.50 nor 1.000.
    QTest::newRow("comma and point") << "1,000.50" << "1";
    QTest::newRow("no digits") << "abc" << "";
    QTest::newRow("clean") << "12.50" << "12.50";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("lone point") << "." << ".";
    QTest::newRow("point first") << ".5" << ".5";
    QTest::newRow("point last") << "12." << "12.";
    QTest::newRow("arabic-indic digits are not digits") << QString::fromUtf8("١٢٣") << "";
    QTest::newRow("fullwidth digits are not digits") << QString::fromUtf8("１２x3") << "3";
    QTest::newRow("cyrillic around") << QString::fromUtf8("руб 150 коп") << "150";
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "42" << "42";
    QTest::newRow("exponent is not read") << "1e5" << "1";
}

void TestAmountRules::filter()
{
    QFETCH(QString, text);
    QFETCH(QString, filtered);
    QCOMPARE(FilterAmount(text), filtered);
}

// The caret stays among the characters it stood among.
void TestAmountRules::caretFollowsTheKeptText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("keptCaret");
    QTest::newRow("pasted grouped, caret at the end") << "250 000 руб." << 12 << "250000" << 6;
    QTest::newRow("grouped, caret after the first group") << "250 000" << 3 << "250000" << 3;
    // The dropped space moves the caret back by one: four characters stood before it, three of
    // them kept.
    QTest::newRow("grouped, caret after the space") << "250 000" << 4 << "250000" << 3;
    // The x ends the run, so a caret beyond it lands at the end of what is kept, 2.
    QTest::newRow("letter typed in the middle") << "12x34" << 3 << "12" << 2;
    QTest::newRow("letter before the run") << "x12" << 1 << "12" << 0;
    QTest::newRow("comma kopecks") << "1 000,5" << 7 << "1000.5" << 6;
}

void TestAmountRules::caretFollowsTheKeptText()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    const TKeptAmount kept = KeepAmount(text, caret);
    QTEST(kept.Text, "kept");
    // QTEST needs the same type as the column, hence the cast to int.
    QTEST(int(kept.Caret), "keptCaret");
}

void TestAmountRules::filterIsLinearOnHugeText()
{
    // A pasted megabyte of noise, digits at the very end.
    const QString noise = QString(1 << 20, QLatin1Char('x')) + QStringLiteral("7.25");
    // The run starts only after 1048576 skipped characters. Just results are compared, so a filter
    // of quadratic cost would show as a very long run.
    QCOMPARE(FilterAmount(noise), QStringLiteral("7.25"));
    const QString digits = QString(1 << 20, QLatin1Char('9'));
    QCOMPARE(FilterAmount(digits + QStringLiteral("z")).size(), digits.size());
}

void TestAmountRules::conversion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("lone point") << "." << 0.0;
    QTest::newRow("trailing point") << "12." << 12.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("leading zeros") << "000100000.5" << 100000.5;
    QTest::newRow("kopecks") << "20000.01" << 20000.01;
    QTest::newRow("nearest double") << "0.1" << 0.1;
    // About 1e400 fits the x87 extended range but not a double, so narrowing gives infinity and no
    // exception.
    QTest::newRow("400 digits") << QString(400, QLatin1Char('9')) << std::numeric_limits<double>::infinity();
    QTest::newRow("4900 digits") << QString(4900, QLatin1Char('1')) << std::numeric_limits<double>::infinity();
    QTest::newRow("tiny") << QStringLiteral("0.") + QString(500, QLatin1Char('0')) + QStringLiteral("1") << 0.0;
    // Leading zeros do not count towards the length limit: 6001 digits still convert, while 5000
    // fives must fail.
    QTest::newRow("many zeros then one") << QString(6000, QLatin1Char('0')) + QStringLiteral("1") << 1.0;
}

void TestAmountRules::conversion()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    const double got = AmountTextToFloat(text);
    // QCOMPARE on doubles allows a small relative difference. Comparing bits demands the exact
    // nearest double and tells 0.0 from -0.0.
    QCOMPARE(std::bit_cast<quint64>(got), std::bit_cast<quint64>(value));
}

void TestAmountRules::conversionBeyondExtendedFails_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("5000 digits") << QString(5000, QLatin1Char('5'));
    QTest::newRow("4934 digits") << QStringLiteral("1") + QString(4933, QLatin1Char('0'));
    // The largest extended, about 1.19e4932, also has 4933 digits, so here the value decides and
    // not the length.
    QTest::newRow("4933 digits above the largest") << QString(4933, QLatin1Char('9'));
    // The value is only 1, but the zeros after the point count as digits, 4934 in all.
    QTest::newRow("point inside counts its digits") << QStringLiteral("1.") + QString(4933, QLatin1Char('0'));
}

void TestAmountRules::conversionBeyondExtendedFails()
{
    QFETCH(QString, text);
    try {
        AmountTextToFloat(text);
        QFAIL("the conversion accepted a value past the largest extended");
    } catch (const EConvertError &e) {
        // The message quotes the whole text, however long, without shortening it.
        QCOMPARE(e.Message, QStringLiteral("'") + text + QStringLiteral("' is not a valid floating point value"));
    }
}

void TestAmountRules::conversionIgnoresTheLocale()
{
    // A comma locale for the C library too, where one is installed.
    const char *previous = setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the string it returned, so the name is copied before
    // the switch.
    const QByteArray saved = previous ? QByteArray(previous) : QByteArray("C");
    const bool comma = setlocale(LC_NUMERIC, "ru_RU.UTF-8") || setlocale(LC_NUMERIC, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const double got = AmountTextToFloat(QStringLiteral("100000.5"));
    // Both locales go back before QCOMPARE, which returns from the function on failure and would
    // leave the comma locale to later tests.
    setlocale(LC_NUMERIC, saved.constData());
    QLocale::setDefault(QLocale::c());
    QCOMPARE(got, 100000.5);
    if (!comma)
        qInfo("no comma C locale installed; only the Qt locale was switched");
}

void TestAmountRules::argumentMapping()
{
    QCOMPARE(InstanceArgument(0), int16_t(1));
    QCOMPARE(InstanceArgument(2), int16_t(3));
    // Index -1 maps to 0 by the same plus one; below, it counts as neither a general court nor a
    // company.
    QCOMPARE(InstanceArgument(-1), int16_t(0));
    QVERIFY(CourtGeneralArgument(0));
    QVERIFY(!CourtGeneralArgument(1));
    QVERIFY(!CourtGeneralArgument(-1));
    QVERIFY(IsCompanyArgument(1));
    QVERIFY(!IsCompanyArgument(0));
    QVERIFY(!IsCompanyArgument(-1));
}

void TestAmountRules::comparison_data()
{
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("after");
    QTest::addColumn<QString>("line");
    // The bare difference carries no sign: a fall from 5200 to 3200 also gives 2000.00, and only
    // the line tells the direction.
    QTest::addColumn<QString>("bare");
    QTest::newRow("more to pay") << 3200.0 << 5200.0 << QString::fromUtf8("К доплате: 2000.00") << "2000.00";
    QTest::newRow("refund") << 5200.0 << 3200.0 << QString::fromUtf8("К возврату: 2000.00") << "2000.00";
    QTest::newRow("unchanged") << 400.0 << 400.0 << QString::fromUtf8("Размер госпошлины не изменился") << "0.00";
    // 13200.125 is exact in binary, so this is a true half: it rounds up to 0.13, where rounding
    // to even would give 0.12.
    QTest::newRow("half kopeck up") << 13200.0 << 13200.125 << QString::fromUtf8("К доплате: 0.13") << "0.13";
    QTest::newRow("from zero") << 0.0 << 150.0 << QString::fromUtf8("К доплате: 150.00") << "150.00";
    // The duties of 200000.5 and of 20000000: rounded to double first, the
    // difference would show 54800.00.
    QTest::newRow("exact difference") << 5200.005 << 60000.0 << QString::fromUtf8("К доплате: 54799.99") << "54799.99";
    // The double nearest 800.015 lies slightly below it, so the exact difference is just over
    // 199199.985 and rounds up. Rounded to double first, it would fall below the half and show
    // 199199.98.
    QTest::newRow("exact difference, refund") << 200000.0 << 800.015 << QString::fromUtf8("К возврату: 199199.99") << "199199.99";
}

void TestAmountRules::comparison()
{
    QFETCH(double, before);
    QFETCH(double, after);
    QFETCH(QString, line);
    QFETCH(QString, bare);
    const TFeeComparison result = CompareFees(before, after);
    QCOMPARE(result.ResultText, line);
    QCOMPARE(result.BareDifference, bare);
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestAmountRules)
#include "tst_amountrules.moc"
