// The duty schedule: exact doubles at every bound, the side of a half kopeck on
// which the rare results lie, and the same bits from hardware and software
// extended precision.

#include "ExactChecks.h"
#include <QTest>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "fees/FeeCalculatorClass.h"
#include "fees/FeeSchedule.h"
#include "platform/Extended.h"


namespace {

// Checks the duty calculation down to the last bit. Tables of amounts give the exact double
// expected from TFeeCalculator, and CompareWithFraction decides in integers on which side of a
// decimal a result lies. Random and stepped amounts then test broader properties: agreement with a
// plain table of thresholds, no decrease as the amount grows, and equal results from TFeeSchedule
// in hardware and software precision. The random generators have fixed seeds, and failures print
// the value through Bits so that a case can be repeated.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Shows the decimal and the bit pattern, since two doubles one unit apart are hard to tell from
// the decimals alone.
QByteArray Bits(double v)
{
    return QByteArray::number(v, 'g', 21) + " (0x" + QByteArray::number(std::bit_cast<quint64>(v), 16) + ')';
}

// Compares the patterns, so +0 and -0 differ: where a table expects 0, a result of -0 fails.
bool SameDouble(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Sign of (significand × 2^exponent) - numerator / denominator, worked out in
// integers, so that "just below 800.015" is checked without any printing.
int CompareWithFraction(bool negative, std::uint64_t significand, int exponent, std::int64_t numerator,
                        std::int64_t denominator)
{
    using i128 = __int128;
    // The sign is passed in just to be ruled out, since the comparison below works on magnitudes.
    Q_ASSERT(!negative && numerator >= 0 && denominator > 0); // all cases here are positive
    Q_ASSERT(exponent > -100 && exponent < 40);
    // Scale both sides by 2^-exponent where needed, staying inside 128 bits.
    const int shift = exponent < 0 ? -exponent : 0;
    // At most one of the two shifts is nonzero. A positive exponent scales the left side and a
    // negative one the right, so no bits are shifted out and no division is needed.
    const int up = exponent > 0 ? exponent : 0;
    // Multiplying crosswise avoids the fraction. For 0.125 against 125/1000 the significand is
    // 2^52 and the exponent -55: the left side is 2^52 * 1000 and the right 125 * 2^55, which are
    // equal, so the answer is 0.
    const i128 left = (i128(significand) << up) * denominator;
    const i128 right = i128(numerator) << shift;
    Q_ASSERT(shift < 100 - 1);
    return left < right ? -1 : (left > right ? 1 : 0);
}

int CompareWithFraction(double value, std::int64_t numerator, std::int64_t denominator)
{
    int exponent;
    // frexp returns a fraction from 0.5 up to 1, so multiplying by 2^53 gives a whole number
    // without loss. The exponent is lowered by 53 to match.
    const double fraction = std::frexp(value, &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    return CompareWithFraction(value < 0, significand, exponent - 53, numerator, denominator);
}

// The software type already exposes its significand and exponent, so nothing has to be taken
// apart.
int CompareWithFraction(const SoftExtended &value, std::int64_t numerator, std::int64_t denominator)
{
    return CompareWithFraction(value.IsNegative(), value.Significand(), value.Exponent(), numerator, denominator);
}

#if !GOSPOSHLINA_EXTENDED_IS_SOFT
int CompareWithFraction(long double value, std::int64_t numerator, std::int64_t denominator)
{
    int exponent;
    const long double fraction = std::frexp(value, &exponent);
    // The same split as for double, but with 64 bits. Going through the double version would round
    // away the last 11 bits, which are what the rate test is about.
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return CompareWithFraction(value < 0, significand, exponent - 64, numerator, denominator);
}
#endif

// The duty by the net-effect table, in plain decimals: a cross-check of the
// thresholds, rates and fixed amounts, not of the last bits.
double NetEffect(double p, bool general)
{
    // Each fixed amount is the duty at the end of the step before, which keeps the table
    // continuous: 800 + 0.03 * 80000 = 3200, and 3200 + 0.02 * 100000 = 5200.
    if (general) {
        if (p <= 20000) return std::max(0.04 * p, 400.0);
        if (p <= 100000) return 800 + 0.03 * (p - 20000);
        if (p <= 200000) return 3200 + 0.02 * (p - 100000);
        if (p <= 1000000) return 5200 + 0.01 * (p - 200000);
        // The cap is reached at 10360000: 13200 + 0.005 * 9360000 = 60000.
        return std::min(13200 + 0.005 * (p - 1000000), 60000.0);
    }
    // The floor of 2000 holds up to 50000, where 4 percent gives the same amount.
    if (p <= 100000) return std::max(0.04 * p, 2000.0);
    if (p <= 200000) return 4000 + 0.03 * (p - 100000);
    if (p <= 1000000) return 7000 + 0.02 * (p - 200000);
    if (p <= 2000000) return 23000 + 0.01 * (p - 1000000);
    // The cap is reached at 35400000: 33000 + 0.005 * 33400000 = 200000.
    return std::min(33000 + 0.005 * (p - 2000000), 200000.0);
}

} // namespace

class TestFeeCalculator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void calculateFee_data();
    void calculateFee();
    void consumer_data();
    void consumer();
    void sideOfHalfKopeck_data();
    void sideOfHalfKopeck();
    void ratesLieJustBelowTheirDecimals();
    void higherInstancesIgnoreAmountAndOrder();
    void followsTheNetEffectTable();
    void neverDecreasesWithTheAmount();
    void hardwareAndSoftwareExtendedAgree();
    void matchesTheSoftwareSchedule();
};

void TestFeeCalculator::calculateFee_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("instance");
    QTest::addColumn<bool>("courtGeneral");
    QTest::addColumn<bool>("isCompany");
    QTest::addColumn<bool>("isOrder");
    // The expected value is compared bit for bit, so a decimal given here stands for its nearest
    // double.
    QTest::addColumn<double>("expected");

    // First instance in a general court. The lambda takes order before company, while the columns
    // have company before order, so the stream swaps them.
    auto general = [](const char *name, double price, double expected, bool order = false, bool company = false) {
        QTest::newRow(name) << price << 1 << true << company << order << expected;
    };
    general("0", 0, 400);
    general("a kopeck below 10000", 9999.99, 400);
    general("10000: product exactly 400", 10000, 400);
    general("15000", 15000, 600);
    general("20000", 20000, 800);
    general("20000.5", 20000.5, 800.015);
    general("20001", 20001, 800.03);
    general("100000", 100000, 3200);
    general("100000.5", 100000.5, 3200.01);
    general("100001", 100001, 3200.02);
    general("200000", 200000, 5200);
    general("200000.5", 200000.5, 5200.005);
    general("1000000", 1000000, 13200);
    // The excess of 25 at half a percent gives 0.125. That is a power of two, so the sum is exact
    // in a double and the result must hit it although the rate itself is not exact.
    general("1000025: exactly 13200.125", 1000025, 13200.125);
    general("10360000 reaches the cap", 10360000, 60000);
    general("10360001", 10360001, 60000);
    general("20000000", 20000000, 60000);
    general("largest double", DBL_MAX, 60000);
    // Infinite amounts must end at the cap or the floor, without a NaN arising on the way.
    general("+inf", kInf, 60000);
    general("negative amount", -1, 400);
    general("large negative amount", -1e12, 400);
    general("-inf", -kInf, 400);
    // Amounts where plain double arithmetic would end one unit in the last place
    // away; the values come from an exact rational model of the extended steps.
    general("2381329.05: extended, not double", 2381329.05, 0x1.3a2a94bc6a7efp+14);
    general("5459179.62: extended, not double", 5459179.62, 0x1.154fcbd3c3611p+15);
    general("legal entity, 15000", 15000, 600, false, true);
    general("legal entity, 1000025", 1000025, 13200.125, false, true);

    // The halving comes after the floor: 0 is first raised to 400 and then halved to 200. The cap
    // behaves alike, 60000 becoming 30000.
    general("order, 0: half the floor", 0, 200, true);
    general("order, 20000", 20000, 400, true);
    general("order, 1000025: exactly 6600.0625", 1000025, 6600.0625, true);
    general("order, 10360000", 10360000, 30000, true);
    general("order, 1e12", 1e12, 30000, true);
    general("order, +inf", kInf, 30000, true);
    general("order, legal entity, 200000", 200000, 2600, true, true);

    // Adds four rows per amount with the same expected duty: in arbitration neither the kind of
    // payer nor an order changes the result.
    auto arbitration = [](const char *name, double price, double expected) {
        for (const bool company : {false, true})
            for (const bool order : {false, true})
                QTest::addRow("arbitration %s%s%s", name, company ? ", legal entity" : "", order ? ", order" : "")
                    << price << 1 << false << company << order << expected;
    };
    arbitration("23798900.1: extended, not double", 23798900.1, 0x1.15554010624ddp+17);
    arbitration("6878628.36: extended, not double", 6878628.36, 0x1.c062489a02753p+15);
    arbitration("0", 0, 2000);
    arbitration("50000", 50000, 2000);
    arbitration("75000", 75000, 3000);
    arbitration("100000", 100000, 4000);
    // Half a unit above the bound at 3 percent adds 0.015 to the 4000 due at 100000.
    arbitration("100000.5", 100000.5, 4000.015);
    arbitration("200000", 200000, 7000);
    arbitration("1000000", 1000000, 23000);
    arbitration("2000000", 2000000, 33000);
    arbitration("35400000 reaches the cap", 35400000, 200000);
    arbitration("1e9", 1e9, 200000);
    arbitration("+inf", kInf, 200000);
    arbitration("-inf", -kInf, 2000);

    // For an instance other than 1, 2 or 3 the duty is expected to be plain +0, whatever the
    // amount. The last two values are the ends of the 16-bit range.
    for (const int instance : {0, 4, -1, 32767, -32768})
        for (const bool general : {true, false})
            for (const double price : {0.0, 20000.0, 1e9, kInf})
                QTest::addRow("instance %d, %s, %g", instance, general ? "general" : "arbitration", price)
                    << price << instance << general << true << true << 0.0;
}

void TestFeeCalculator::calculateFee()
{
    QFETCH(double, price);
    QFETCH(int, instance);
    QFETCH(bool, courtGeneral);
    QFETCH(bool, isCompany);
    QFETCH(bool, isOrder);
    QFETCH(double, expected);
    // The column holds an int, and the value is narrowed for the call. The instances in the table
    // fit 16 bits, so none changes here.
    const double fee = TFeeCalculator::CalculateFee(price, std::int16_t(instance), courtGeneral, isCompany, isOrder);
    QVERIFY2(SameDouble(fee, expected), ("got " + Bits(fee) + ", expected " + Bits(expected)).constData());
}

void TestFeeCalculator::consumer_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("instance");
    QTest::addColumn<bool>("isCompany");
    QTest::addColumn<bool>("isOrder");
    QTest::addColumn<double>("expected");

    // The defaults describe a first-instance claim by a person without an order, so the rows name
    // just what differs. Here company comes before order, unlike in the lambda of
    // calculateFee_data.
    auto row = [](const char *name, double price, double expected, int instance = 1, bool company = false,
                  bool order = false) {
        QTest::newRow(name) << price << instance << company << order << expected;
    };
    row("0", 0, 0);
    row("500000", 500000, 0);
    row("1000000 exactly", 1000000, 0);
    // Doubles near 13200 are 2^-39 apart, but near 0.0025 they are 2^-61 apart. Subtracting 13200
    // exposes the rounding error of 13200.0025, so the result is not the double nearest 0.0025,
    // and the expected value has to be formed by the same subtraction.
    row("1000000.5: double nearest 13200.0025 less 13200", 1000000.5, 13200.0025 - 13200.0);
    row("1000025", 1000025, 0.125);
    row("2000000", 2000000, 5000);
    // At the cap the result is 60000 - 13200 = 46800, and it stays there for larger amounts.
    row("10360000", 10360000, 46800);
    row("20000000", 20000000, 46800);
    row("+inf", kInf, 46800);
    row("negative", -5, 0);
    // A NaN amount must give 0 and not spread into the result.
    row("NaN", std::numeric_limits<double>::quiet_NaN(), 0);
    // 18200 and 13200 are both halved for an order, so 9100 - 6600 = 2500 remains.
    row("order: halves on both sides", 2000000, 2500, 1, false, true);
    row("legal entity changes nothing", 2000000, 5000, 1, true, false);
    // In the second and third instance the result is 0 for the amounts tried, also above a
    // million.
    for (const int instance : {2, 3})
        for (const double price : {0.0, 1000000.5, 2000000.0, 1e12, kInf})
            for (const bool company : {false, true})
                QTest::addRow("instance %d, %g%s", instance, price, company ? ", legal entity" : "")
                    << price << instance << company << false << 0.0;
    row("instance 0", 2000000, 0, 0);
}

void TestFeeCalculator::consumer()
{
    QFETCH(double, price);
    QFETCH(int, instance);
    QFETCH(bool, isCompany);
    QFETCH(bool, isOrder);
    QFETCH(double, expected);
    const double fee = TFeeCalculator::calculateFeeConsumer(price, std::int16_t(instance), isCompany, isOrder);
    QVERIFY2(SameDouble(fee, expected), ("got " + Bits(fee) + ", expected " + Bits(expected)).constData());
}

void TestFeeCalculator::sideOfHalfKopeck_data()
{
    // Where the duty lies against the decimal value, decided exactly: -1 below, 0 on, +1 above.
    QTest::addColumn<double>("fee");
    // The decimal is given as a fraction of integers, since 800.015 itself has no exact double.
    // The casts in the rows make the streamed types match these columns.
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<int>("side");
    // The duty is computed while the table is built, and the test slot just compares it. 800.015
    // lies midway between two kopecks, so a result slightly below it belongs to 800.01 and one
    // slightly above to 800.02.
    QTest::newRow("general 20000.5: below 800.015")
        << TFeeCalculator::CalculateFee(20000.5, 1, true, false, false) << qint64(800015) << qint64(1000) << -1;
    QTest::newRow("general 200000.5: above 5200.005")
        << TFeeCalculator::CalculateFee(200000.5, 1, true, false, false) << qint64(5200005) << qint64(1000) << 1;
    QTest::newRow("arbitration 100000.5: below 4000.015")
        << TFeeCalculator::CalculateFee(100000.5, 1, false, false, false) << qint64(4000015) << qint64(1000) << -1;
    // 13200.125 and 6600.0625 are exact in binary, so here the duty can lie on the decimal itself
    // and the side is 0.
    QTest::newRow("general 1000025: on 13200.125")
        << TFeeCalculator::CalculateFee(1000025, 1, true, false, false) << qint64(13200125) << qint64(1000) << 0;
    QTest::newRow("order 1000025: on 6600.0625")
        << TFeeCalculator::CalculateFee(1000025, 1, true, false, true) << qint64(66000625) << qint64(10000) << 0;
    QTest::newRow("consumer 1000025: on 0.125")
        << TFeeCalculator::calculateFeeConsumer(1000025, 1, false, false) << qint64(125) << qint64(1000) << 0;
    // The same case as the row for 1000000.5 in consumer_data: the error left by the subtraction
    // puts the result above 0.0025.
    QTest::newRow("consumer 1000000.5: not on 0.0025 (above)")
        << TFeeCalculator::calculateFeeConsumer(1000000.5, 1, false, false) << qint64(25) << qint64(10000) << 1;
}

void TestFeeCalculator::sideOfHalfKopeck()
{
    QFETCH(double, fee);
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(int, side);
    // An integer comparison leaves no tolerance, so a change of one last bit across the decimal
    // turns the test red.
    QCOMPARE(CompareWithFraction(fee, numerator, denominator), side);
}

void TestFeeCalculator::ratesLieJustBelowTheirDecimals()
{
    using Hard = TFeeSchedule<Extended>;
    using Soft = TFeeSchedule<SoftExtended>;
    // Pairs the two forms of a rate with its decimal as a fraction, such as 4/100.
    const struct {
        Extended hard;
        SoftExtended soft;
        std::int64_t numerator, denominator;
    } rates[] = {
        {Hard::Rate4, Soft::Rate4, 4, 100},   {Hard::Rate3, Soft::Rate3, 3, 100},
        {Hard::Rate2, Soft::Rate2, 2, 100},   {Hard::Rate1, Soft::Rate1, 1, 100},
        {Hard::RateHalf, Soft::RateHalf, 5, 1000},
    };
    for (const auto &rate : rates) {
        // These decimals have no finite binary form, so equality is impossible and the stored rate
        // must lie on one side. The overload is picked by whatever type Extended is.
        QCOMPARE(CompareWithFraction(rate.hard, rate.numerator, rate.denominator), -1);
        QCOMPARE(CompareWithFraction(rate.soft, rate.numerator, rate.denominator), -1);
        // Nearest: the next value up (one unit in the last of 64 bits) lies above the decimal.
        const SoftExtended above = SoftExtended::FromParts(false, rate.soft.Significand() + 1, rate.soft.Exponent());
        // Together with the check before it, this shows that the decimal lies between two
        // neighbouring 64-bit values.
        QCOMPARE(CompareWithFraction(above, rate.numerator, rate.denominator), 1);
    }
#if !GOSPOSHLINA_EXTENDED_IS_SOFT
    // The compiler's nearest literals agree.
    const long double literals[] = {0.04L, 0.03L, 0.02L, 0.01L, 0.005L};
    for (int i = 0; i < 5; ++i)
        QVERIFY(std::memcmp(&literals[i], &rates[i].hard, 10) == 0);
#endif
}

void TestFeeCalculator::higherInstancesIgnoreAmountAndOrder()
{
    std::mt19937_64 rng(11);
    for (int i = 0; i < 2000; ++i) {
        // The exponent runs from -60 to 39, so the amounts range from tiny fractions to far beyond
        // the caps. The fixed duties must not react to them.
        const double price = std::ldexp(static_cast<double>(rng() >> 11), int(rng() % 100) - 60);
        for (const bool order : {false, true}) {
            QVERIFY(SameDouble(TFeeCalculator::CalculateFee(price, 2, true, false, order), 150));
            QVERIFY(SameDouble(TFeeCalculator::CalculateFee(price, 2, true, true, order), 3000));
            // Passing order, or !order further down, as the company flag tries both kinds of payer
            // over the inner loop without another loop: in arbitration the flag must make no
            // difference.
            QVERIFY(SameDouble(TFeeCalculator::CalculateFee(price, 2, false, order, order), 3000));
            QVERIFY(SameDouble(TFeeCalculator::CalculateFee(price, 3, true, false, order), 300));
            QVERIFY(SameDouble(TFeeCalculator::CalculateFee(price, 3, true, true, order), 6000));
            QVERIFY(SameDouble(TFeeCalculator::CalculateFee(price, 3, false, !order, order), 3000));
        }
    }
}

void TestFeeCalculator::followsTheNetEffectTable()
{
    std::mt19937_64 rng(2024);
    for (int i = 0; i < 200000; ++i) {
        const double price = static_cast<double>(rng() % 5000000000ULL) / 100; // up to 50 million
        for (const bool general : {true, false}) {
            const double expected = NetEffect(price, general);
            const double fee = TFeeCalculator::CalculateFee(price, 1, general, false, false);
            // NetEffect works in plain doubles, so the last bits may differ. The tolerance is
            // relative: about 6e-5 at a duty of 60000, well below a kopeck. The expected value is
            // at least 400, so the bound does not shrink to zero.
            CHECK_OR_FAIL(std::fabs(fee - expected) <= 1e-9 * expected, Bits(price));
            if (general) {
                const double halved = TFeeCalculator::CalculateFee(price, 1, true, false, true);
                // Halving a double of this size just lowers its exponent, so the result is exact
                // and can be compared bit for bit.
                CHECK_OR_FAIL(SameDouble(halved, fee / 2), Bits(price));
            }
        }
    }
}

void TestFeeCalculator::neverDecreasesWithTheAmount()
{
    // A sweep across every bound at a step finer than a kopeck.
    for (const bool general : {true, false}) {
        double previous = TFeeCalculator::CalculateFee(0, 1, general, false, false);
        // Steps of 0.37 run past the last threshold at 2000000. Beyond 3000000 the larger step
        // carries the sweep past both caps, the later one at 35400000, in reasonable time.
        // Rounding in the running sum does no harm, since the amounts just have to grow.
        for (double price = 0.003; price < 40000000; price += price < 3000000 ? 0.37 : 97.3) {
            const double fee = TFeeCalculator::CalculateFee(price, 1, general, false, false);
            // Equal duties are allowed, because the schedule is flat at the floor and at the cap.
            CHECK_OR_FAIL(fee >= previous, Bits(price));
            previous = fee;
        }
    }
}

void TestFeeCalculator::hardwareAndSoftwareExtendedAgree()
{
#if LDBL_MANT_DIG == 64
    using Hard = TFeeSchedule<long double>;
    using Soft = TFeeSchedule<SoftExtended>;
    // This comparison needs a long double with 64 significant bits. On other platforms it is
    // skipped, and matchesTheSoftwareSchedule still checks the calculator there.
    std::mt19937_64 rng(777);
    for (int i = 0; i < 400000; ++i) {
        double price;
        switch (i % 4) {
        case 0: price = static_cast<double>(rng() % 5000000000ULL) / 100; break;
        // Half kopecks, such as 0.005 or 12.345, are amounts between two kopecks that fall on
        // neither.
        case 1: price = (static_cast<double>(rng() % 5000000000ULL) + 0.5) / 100; break;
        case 2: price = static_cast<double>(rng() % 400000000ULL) / 8; break;
        default: price = std::ldexp(static_cast<double>(rng() >> 11), int(rng() % 120) - 60); break;
        }
        // Gives 0 to 4, so the instances without a duty are compared as well as the three valid
        // ones.
        const auto instance = std::int16_t(rng() % 5);
        const bool general = rng() % 2, company = rng() % 2, order = rng() % 2;
        CHECK_OR_FAIL(SameDouble(Hard::CalculateFee(price, instance, general, company, order),
                            Soft::CalculateFee(price, instance, general, company, order)), Bits(price));
        // The consumer result contains a subtraction that can expose a rounding difference, so it
        // is compared in its own right.
        CHECK_OR_FAIL(SameDouble(Hard::calculateFeeConsumer(price, instance, company, order),
                            Soft::calculateFeeConsumer(price, instance, company, order)), Bits(price));
    }
    // Values the random branches do not aim for: the infinities, the largest double and both
    // zeros.
    for (const double price : {kInf, -kInf, DBL_MAX, 0.0, -0.0}) {
        for (const bool general : {true, false})
            for (const bool order : {true, false})
                QVERIFY(SameDouble(Hard::CalculateFee(price, 1, general, false, order),
                                   Soft::CalculateFee(price, 1, general, false, order)));
    }
#else
    QSKIP("needs the x87 long double as reference");
#endif
}

void TestFeeCalculator::matchesTheSoftwareSchedule()
{
    // The software type is the reference on every platform: the production path
    // must give its bits, whatever Extended stands for in this build.
    std::mt19937_64 rng(31337);
    for (int i = 0; i < 300000; ++i) {
        // Odd passes use whole kopecks and even ones half kopecks, up to about 50 million, so both
        // sides of the caps are reached.
        const double price = i % 2 ? static_cast<double>(rng() % 5000000000ULL) / 100
                                   : (static_cast<double>(rng() % 5000000000ULL) + 0.5) / 100;
        const bool general = rng() % 2, order = rng() % 2;
        // The calculator is called through its public entry, so its choice of number type is
        // tested along with the schedule.
        CHECK_OR_FAIL(SameDouble(TFeeCalculator::CalculateFee(price, 1, general, false, order),
                                 TFeeSchedule<SoftExtended>::CalculateFee(price, 1, general, false, order)),
                      Bits(price));
        CHECK_OR_FAIL(SameDouble(TFeeCalculator::calculateFeeConsumer(price, 1, false, order),
                                 TFeeSchedule<SoftExtended>::calculateFeeConsumer(price, 1, false, order)),
                      Bits(price));
    }
}

// No application object is created, as the tests use no event loop. The moc include below has to
// follow the class definition.
QTEST_APPLESS_MAIN(TestFeeCalculator)
#include "tst_feecalculator.moc"
