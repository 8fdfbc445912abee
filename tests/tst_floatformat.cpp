// The two-decimal display: a table of the cases that matter, and both the fast
// and the digit-by-digit path against the C library's 18-digit conversion.

#include "ExactChecks.h"
#include <QLocale>
#include <QTest>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "fees/FeeCalculatorClass.h"
#include "platform/FloatFormat.h"
#include "FloatFormatReference.h"

using FloatFormatDetail::Decompose;
using FloatFormatDetail::FormatParts;
using FloatFormatDetail::FormatPartsExact;

namespace {

// Carries a long double through the test tables, because QTest columns and QFETCH work on types
// known to Qt's meta-type system and long double is not one of its built-in types.
struct Hw {
    long double v;
};

} // namespace

#if HAVE_X87
using namespace FloatFormatReference;
#endif

// Has to stand at global scope, after Hw is defined and before addColumn<Hw> and QFETCH use it.
Q_DECLARE_METATYPE(Hw)

class TestFloatFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Has to stay the first slot. Qt Test runs slots in declaration order, and cleanup() sets the
    // point after each test, so further down this check would see that value and not the initial
    // one.
    void separatorIsThePointUntilSet();
    void cleanup();
    // Qt Test calls a _data slot first to fill the table, then runs the slot of the same name once
    // per row, with cleanup() after each row.
    void format_data();
    void format();
    void feesAsShown_data();
    void feesAsShown();
    void separatorFromLocale_data();
    void separatorFromLocale();
    void randomAgainstReference();
    void nearHalfKopecks();
    void allMagnitudes();
};

void TestFloatFormat::separatorIsThePointUntilSet()
{
    QCOMPARE(DecimalSeparator(), QChar(u'.'));
    QCOMPARE(FormatFloat2(400.0), QStringLiteral("400.00"));
}

// The separator and the default locale are process-wide, so a row that sets a comma would
// otherwise leak into the tests that follow.
void TestFloatFormat::cleanup()
{
    SetDecimalSeparator(u'.');
    QLocale::setDefault(QLocale::c());
}

void TestFloatFormat::format_data()
{
    QTest::addColumn<Hw>("value");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("expected");
    const QChar point = u'.', comma = u',';
    const long double inf = HUGE_VALL;
    // The parameter is long double, so the literal's suffix decides what is tested: 800.015 is
    // rounded to double first and widened with that error, while 800.015L is the nearest extended
    // value.
    auto row = [](const char *name, long double v, QChar separator, const char *expected) {
        QTest::newRow(name) << Hw{v} << separator << QString::fromLatin1(expected);
    };
    row("zero", 0, point, "0.00");
    row("negative zero", -0.0L, point, "0.00");
    row("400", 400, point, "400.00");
    row("400 with the comma", 400, comma, "400,00");
    row("exact half kopeck 13200.125 goes up", 13200.125L, point, "13200.13");
    // Exact binary fractions give true ties, and the kopeck rounding takes them away from zero:
    // 12.5 kopecks become 13, and -0.125 below becomes -0.13.
    row("exact half kopeck 0.125 goes up", 0.125L, point, "0.13");
    row("6600.0625", 6600.0625L, point, "6600.06");
    row("800.015 as a double lies below", 800.015, point, "800.01");
    row("5200.005 as a double lies above", 5200.005, point, "5200.01");
    row("0.995 as a double", 0.995, point, "0.99");
    row("0.0049", 0.0049L, point, "0.00");
    row("0.0045: third decimal 4", 0.0045L, point, "0.00");
    row("2^-8", 0.00390625L, point, "0.00");
    row("tiny", 1e-300L, point, "0.00");
    row("carry through the integer part", 999999.996L, point, "1000000.00");
    row("no grouping", 1234567.891L, point, "1234567.89");
    row("negative", -2000.5L, point, "-2000.50");
    row("negative half kopeck rounds away from zero", -0.125L, point, "-0.13");
    // The sign is dropped once the rounded amount is zero, so no row expects "-0.00".
    row("negative, rounds to zero", -0.001L, point, "0.00");
    row("negative, rounds to a kopeck", -0.005L, point, "-0.01");
    row("negative with the comma", -46800, comma, "-46800,00");
    row("1e14 + 0.125: the 18th digit", 100000000000000.125L, point, "100000000000000.13");
    row("1e15", 1e15L, point, "1000000000000000.00");
    row("1e20", 1e20L, point, "100000000000000000000.00");
#if HAVE_X87 // values that a double cannot hold
    // Near 800 the 18th significant digit is worth 1e-15, and the nearest extended value is off by
    // less than 3e-17. Rounding to 18 digits therefore gives 800.015 exactly, a half that goes up.
    row("800.015 as the nearest extended: 18 digits reach the half", 800.015L, point, "800.02");
    row("nearest extended to 0.005", 0.005L, point, "0.01");
    row("just below 0.005 beyond 18 digits", 0.005L - 1e-22L, point, "0.01");
    // The 18th digit of 0.005 is worth 1e-20, so the 1e-19 taken off survives as
    // 0.00499999999999999990 and the third decimal is 4.
    row("just below 0.005 within 18 digits", 0.005L - 1e-19L, point, "0.00");
    row("carry from 9.995 as extended", 9.995L, point, "10.00");
    row("18 integer digits", 123456789012345678.0L, point, "123456789012345678.00");
    row("19 integer digits: 18 kept", 1234567890123456789.0L, point, "1234567890123456790.00");
    // Rounding to 18 digits follows another rule than the kopeck step: a tie goes to the even
    // digit, so ...000.5 falls to ...000 and ...001.5 rises to ...002.
    row("19 digits, tie to even down", 100000000000000000.5L, point, "100000000000000000.00");
    row("19 digits, tie to even up", 100000000000000001.5L, point, "100000000000000002.00");
#endif
    row("+inf", inf, point, "INF");
    row("-inf", -inf, point, "-INF");
    row("NaN", std::numeric_limits<long double>::quiet_NaN(), point, "NAN");
}

void TestFloatFormat::format()
{
    QFETCH(Hw, value);
    QFETCH(QChar, separator);
    QFETCH(QString, expected);
    // Set before any formatting, since the separator is shared state and not an argument of the
    // calls below.
    SetDecimalSeparator(separator);
#if HAVE_X87
    // One expected string has to come out of both argument forms of FormatFloat2, of the
    // digit-by-digit path and of the reference. QCOMPARE leaves the function on the first
    // mismatch, so later lines are not reached for that row.
    QCOMPARE(FormatFloat2(ToExtended(value.v)), expected);
    QCOMPARE(FormatFloat2(ToSoft(value.v)), expected);
    QCOMPARE(FormatPartsExact(Decompose(value.v)), expected);
    QCOMPARE(Reference(value.v), expected); // the table and the reference tell the same
#else
    QCOMPARE(FormatFloat2(static_cast<Extended>(value.v)), expected);
#endif
}

void TestFloatFormat::feesAsShown_data()
{
    QTest::addColumn<double>("fee");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("expected");
    const QChar point = u'.', comma = u',';
    auto general = [](double price) { return TFeeCalculator::CalculateFee(price, 1, true, false, false); };
    QTest::newRow("empty amount") << general(0) << point << QStringLiteral("400.00");
    QTest::newRow("empty amount, comma") << general(0) << comma << QStringLiteral("400,00");
    QTest::newRow("100000.5, comma") << general(100000.5) << comma << QStringLiteral("3200,01");
    QTest::newRow("1000025") << general(1000025) << point << QStringLiteral("13200.13");
    // Ends in 01 and not 02, the result format_data lists for 800.015 held as a double, which lies
    // just under the half.
    QTest::newRow("20000.5") << general(20000.5) << point << QStringLiteral("800.01");
    QTest::newRow("200000.5") << general(200000.5) << point << QStringLiteral("5200.01");
    QTest::newRow("10360000") << general(10360000) << point << QStringLiteral("60000.00");
    // An infinite price must still show the finite 60000.00 that 10360000 gives, not INF.
    QTest::newRow("infinite amount") << general(HUGE_VAL) << point << QStringLiteral("60000.00");
    QTest::newRow("arbitration 100000.5") << TFeeCalculator::CalculateFee(100000.5, 1, false, false, false)
                                          << point << QStringLiteral("4000.01");
    // The consumer rows fit 0.5 percent of the part above 1000000: 25 gives 0.125, shown as 0.13;
    // 0.5 gives 0.0025, shown as 0.00; 1000000 gives 5000.00.
    QTest::newRow("consumer 1000025") << TFeeCalculator::calculateFeeConsumer(1000025, 1, false, false)
                                      << point << QStringLiteral("0.13");
    QTest::newRow("consumer 1000000.5") << TFeeCalculator::calculateFeeConsumer(1000000.5, 1, false, false)
                                        << point << QStringLiteral("0.00");
    QTest::newRow("consumer 2000000") << TFeeCalculator::calculateFeeConsumer(2000000, 1, false, false)
                                      << point << QStringLiteral("5000.00");
    QTest::newRow("supervisory, legal entity") << TFeeCalculator::CalculateFee(0, 3, true, true, false)
                                               << point << QStringLiteral("6000.00");
}

void TestFloatFormat::feesAsShown()
{
    QFETCH(double, fee);
    QFETCH(QChar, separator);
    QFETCH(QString, expected);
    SetDecimalSeparator(separator);
    QCOMPARE(FormatFloat2(fee), expected);
}

void TestFloatFormat::separatorFromLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QChar>("separator");
    QTest::newRow("C") << QLocale::c() << QChar(u'.');
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << QChar(u',');
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QChar(u',');
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << QChar(u'.');
}

void TestFloatFormat::separatorFromLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QChar, separator);
    // No row expects '#', so a read that changed nothing would fail, even in the rows that expect
    // the point.
    SetDecimalSeparator(u'#');
    QLocale::setDefault(locale);
    ReadDecimalSeparatorFromLocale();
    QCOMPARE(DecimalSeparator(), separator);
    QCOMPARE(FormatFloat2(3200.5), QString(QStringLiteral("3200") + separator + QStringLiteral("50")));
}

void TestFloatFormat::randomAgainstReference()
{
#if HAVE_X87
    // Duties and differences of duties, as the screens produce them.
    std::mt19937_64 rng(8128);
    for (int i = 0; i < 200000; ++i) {
        // Odd rounds give prices in whole kopecks, even rounds add half a kopeck; both stay below
        // 50 million.
        auto price = [&] {
            return i % 2 ? static_cast<double>(rng() % 5000000000ULL) / 100
                         : (static_cast<double>(rng() % 5000000000ULL) + 0.5) / 100;
        };
        const bool general = rng() % 2, order = rng() % 2;
        const double f1 = TFeeCalculator::CalculateFee(price(), 1, general, false, order);
        const double f2 = TFeeCalculator::CalculateFee(price(), 1, general, false, order);
        // The cast comes before the subtraction, so the difference is taken in extended precision
        // and is not rounded to double. It can be negative.
        for (const long double v : {static_cast<long double>(f1), static_cast<long double>(f2) - f1,
                                    static_cast<long double>(TFeeCalculator::calculateFeeConsumer(price(), 1, false, false))}) {
            // An empty result means that the routes agree; otherwise it holds the failure text.
            // The named variable keeps that text alive while QVERIFY2 reads it.
            const QByteArray difference = CheckAllRoutes(v);
            QVERIFY2(difference.isEmpty(), difference.constData());
        }
    }
#else
    QSKIP("needs the x87 long double and its C library conversion as reference");
#endif
}

void TestFloatFormat::nearHalfKopecks()
{
#if HAVE_X87
    std::mt19937_64 rng(4096);
    std::uniform_real_distribution<double> offset(-1e-12, 1e-12);
    for (int i = 0; i < 200000; ++i) {
        const auto kopecks = static_cast<long double>(rng() % 10000000000ULL);
        const bool negative = rng() % 4 == 0;
        long double v;
        switch (i % 4) {
        // With kopecks = 80001 the centre is 800.015, and the offset puts the value just above or
        // below it.
        case 0: v = (kopecks + 0.5L) / 100 + offset(rng); break;                        // within 1e-12
        case 1: v = (kopecks + 0.5L) / 100 + std::ldexp(offset(rng), -int(rng() % 40)); // much closer
        break;
        case 2: v = static_cast<double>(kopecks / 1000); break;          // n/1000 as a double: 800.015
        // Dividing by 8 is exact in binary. An odd numerator leaves .125, .375, .625 or .875, each
        // a true tie: 1 / 8 = 0.125.
        default: v = static_cast<long double>(rng() % 100000000000ULL) / 8; break; // exact halves
        }
        if (negative)
            v = -v;
        const QByteArray difference = CheckAllRoutes(v);
        QVERIFY2(difference.isEmpty(), difference.constData());
    }
#else
    QSKIP("needs the x87 long double and its C library conversion as reference");
#endif
}

void TestFloatFormat::allMagnitudes()
{
#if HAVE_X87
    // Full significands at every binary exponent the fast path has bounds near,
    // and a thinner spread over the rest of the range, where only the digit-by-digit
    // path runs (and writes thousands of integer digits).
    std::mt19937_64 rng(65537);
    for (int i = 0; i < 300000; ++i) {
        // Setting the top bit gives a normalized 64-bit significand, which long double holds
        // exactly; ldexp then changes only the exponent.
        const std::uint64_t significand = rng() | (std::uint64_t(1) << 63);
        const int exponent = int(rng() % 140) - 80 - 63; // 2^-80 .. 2^60
        long double v = std::ldexp(static_cast<long double>(significand), exponent);
        if (rng() % 2)
            v = -v;
        const QByteArray difference = CheckAllRoutes(v);
        QVERIFY2(difference.isEmpty(), difference.constData());
    }
    for (int i = 0; i < 3000; ++i) {
        const std::uint64_t significand = rng() | (std::uint64_t(1) << 63);
        // With the significand's top bit at 2^63, this covers values from 1 up to the largest
        // finite exponent. Far fewer rounds are run, as each may print thousands of digits.
        const int exponent = int(rng() % 16384) - 63;
        const long double v = std::ldexp(static_cast<long double>(significand), exponent);
        const QByteArray difference = CheckAllRoutes(v);
        QVERIFY2(difference.isEmpty(), difference.constData());
    }
    // The ends of the range, down to the smallest subnormal, and several limits paired with the
    // adjacent representable value on one side.
    for (const long double v : {LDBL_MAX, -LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN, 1e15L, std::nextafter(1e15L, 0.0L),
                                0.0045L, std::nextafter(0.0045L, 1.0L), 0.00390625L,
                                std::nextafter(0.00390625L, 1.0L), std::ldexp(1.0L, 49),
                                std::nextafter(std::ldexp(1.0L, 49), 0.0L)}) {
        const QByteArray difference = CheckAllRoutes(v);
        QVERIFY2(difference.isEmpty(), difference.constData());
    }
    // LDBL_MAX is about 1.19e4932, so it has 4933 integer digits; the 3 are the separator and two
    // decimals. The cast gives QCOMPARE two operands of the same type.
    QCOMPARE(int(FormatFloat2(ToExtended(LDBL_MAX)).size()), 4933 + 3);
#else
    QSKIP("needs the x87 long double and its C library conversion as reference");
#endif
}

// The tests need no event loop, so this main creates no application object.
QTEST_APPLESS_MAIN(TestFloatFormat)
#include "tst_floatformat.moc"
