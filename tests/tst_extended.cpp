// The software extended type against the x87 unit: every result must carry the
// same bits, and round to the same double.

#include "ExactChecks.h"
#include <QTest>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "fees/FeeSchedule.h"
#include "platform/SoftExtended.h"
#include "FloatFormatReference.h"



namespace {

#if HAVE_X87
// Runs the same inputs through the processor's long double and through SoftExtended and demands
// identical bits from both. A long double operand becomes software form with ToSoft, Apply does
// the arithmetic on both sides, and ToHardware brings the software result back for SameBits.
// CompareOperation and CompareOrder return an empty text on agreement and a description otherwise,
// so the test slots need just one check on the text. Tables cover chosen edge cases, while the
// random tests use fixed seeds and repeat their sequence from run to run. Without HAVE_X87 there
// is no reference, and the slots skip.
struct Hw {
    long double v;
};

using FloatFormatReference::ToSoft;

// Rebuilds the value as significand times 2^exponent, for example 2^63 with exponent -63 gives 1.
// NaN, infinity and zero are answered first, so the scaling below sees finite nonzero values.
long double ToHardware(const SoftExtended &v)
{
    if (v.IsNaN())
        return std::numeric_limits<long double>::quiet_NaN();
    if (v.IsInfinite())
        return v.IsNegative() ? -HUGE_VALL : HUGE_VALL;
    // The sign of a zero has to be kept, because SameBits tells -0 from +0 although == does not.
    if (v.IsZero())
        return v.IsNegative() ? -0.0L : 0.0L;
    // A 64-bit integer fits the x87 significand exactly, so the conversion loses nothing and ldexp
    // just moves the exponent.
    const long double magnitude = std::ldexp(static_cast<long double>(v.Significand()), v.Exponent());
    return v.IsNegative() ? -magnitude : magnitude;
}

// Stricter than ==: zeros of different sign count as different, while two NaNs count as equal.
bool SameBits(long double a, long double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b); // NaN payloads and signs do not matter
    // An x87 value fills 10 bytes: 64 bits of significand and 16 of sign and exponent. The rest of
    // a long double is padding with unspecified content, so comparing sizeof(long double) bytes
    // could report differences that do not exist.
    return std::memcmp(&a, &b, 10) == 0;
}

// The overload for doubles, which have no padding. A call mixing double and long double is
// ambiguous and does not compile, which is why callers cast both sides to one type.
bool SameBits(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// 21 significant digits are enough to tell two 64-bit significands apart, and the hexadecimal form
// shows the bits directly. Doubles can be passed too, since widening them is exact.
QByteArray Describe(long double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg (%La)", v, v);
    return text;
}

// One template serves both number types, so the two units are certain to be asked for the same
// operation with the operands in the same order.
template <class T>
T Apply(char op, const T &a, const T &b)
{
    switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    // Division is the default, so an operator other than +, - or * ends up here as well.
    default: return a / b;
    }
}

// Checks one operation on both units; returns an empty text or what differed.
QByteArray CompareOperation(char op, long double a, long double b)
{
    const long double hardware = Apply(op, a, b);
    // The operands are converted before the operation, so the rounding of the result is done by
    // the software type itself.
    const SoftExtended soft = Apply(op, ToSoft(a), ToSoft(b));
    const long double softAsHardware = ToHardware(soft);
    // Going from 64 to 53 significant bits is a second rounding with its own ties, subnormals and
    // overflow, so it is compared separately from the extended result.
    const double hardwareDouble = static_cast<double>(hardware);
    const double softDouble = static_cast<double>(soft);
    if (SameBits(hardware, softAsHardware) && SameBits(hardwareDouble, softDouble))
        return {};
    // The text gives the extended values. If both look the same here, the difference arose in the
    // conversion to double.
    return Describe(a) + ' ' + op + ' ' + Describe(b) + ": x87 " + Describe(hardware) + ", soft "
        + Describe(softAsHardware);
}

QByteArray CompareOrder(long double a, long double b)
{
    const SoftExtended sa = ToSoft(a), sb = ToSoft(b);
    // The five operators are compared one by one because none can be derived from another once a
    // NaN is involved: with a NaN, a <= b and a > b are both false.
    const bool same = (a < b) == (sa < sb) && (a <= b) == (sa <= sb) && (a > b) == (sa > sb)
        && (a >= b) == (sa >= sb) && (a == b) == (sa == sb);
    return same ? QByteArray() : "order of " + Describe(a) + " and " + Describe(b);
}

// The four operations and the order of one pair; the first difference found.
QByteArray CompareEverything(long double a, long double b)
{
    // The operands are not filtered, so a zero divisor, an infinity or a NaN goes through the four
    // operations like an ordinary number.
    for (const char op : {'+', '-', '*', '/'}) {
        const QByteArray difference = CompareOperation(op, a, b);
        if (!difference.isEmpty())
            return difference;
    }
    return CompareOrder(a, b);
}

// Exact for exponents from -16445, the smallest x87 denormal, to 16383. Beyond these bounds the
// result is zero or infinity.
long double Pow2(int n) { return std::ldexp(1.0L, n); }

// Doubles of every kind: random bit patterns (any magnitude, subnormals, now
// and then infinities and NaNs), plain decimals, and amounts on the kopeck grid.
double RandomDouble(std::mt19937_64 &rng)
{
    switch (rng() % 4) {
    case 0: {
        // The raw bits are copied, not converted, so the exponent field is as random as the rest
        // and the whole double range is reached.
        const std::uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    case 1:
        // Shifting by 11 leaves 53 bits, which a double holds exactly. The exponent runs from -120
        // to 19, so the values stay below 2^72.
        return std::ldexp(static_cast<double>(rng() >> 11), int(rng() % 140) - 120);
    case 2:
        // Whole hundredths up to 999999999.99. Dividing by 100 rounds to the nearest double, as a
        // typed amount would.
        return static_cast<double>(rng() % 100000000000ULL) / 100.0;
    default:
        // Signed multiples of 1/8 up to 499999.875, which are exact in binary, so sums and
        // differences often come out exact or cancel.
        return (rng() % 2 ? 1.0 : -1.0) * static_cast<double>(rng() % 4000000) / 8.0;
    }
}

// Extended values with full 64-bit significands over the whole x87 range.
long double RandomExtended(std::mt19937_64 &rng)
{
    // Setting the top bit makes the significand normalized, so the value is nonzero and uses the
    // full 64 bits.
    const std::uint64_t significand = rng() | (std::uint64_t(1) << 63);
    // The leading bit gets a weight from 2^-16380 to 2^16319, and the 63 is taken off because the
    // significand is scaled as an integer. The values are therefore normal and finite, and just
    // the results of operations leave the range.
    const int exponent = int(rng() % 32700) - 16380 - 63;
    const long double v = std::ldexp(static_cast<long double>(significand), exponent);
    return rng() % 2 ? -v : v;
}
#endif

} // namespace

#if HAVE_X87
// Test data columns need a type known to Qt's metatype system. The wrapper struct provides one for
// long double and must be registered at global scope, before the first addColumn<Hw>.
Q_DECLARE_METATYPE(Hw)
#endif

class TestExtended : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name ending in _data, which fills the table
    // first. Renaming one of them alone breaks the pair.
    void operations_data();
    void operations();
    void toDouble_data();
    void toDouble();
    void fromIntegers();
    void comparisons_data();
    void comparisons();
    void randomDoubleOperations();
    void randomExtendedRange();
    void randomFeeShapes();
    void randomDifferencesOfDoubles();
};

void TestExtended::operations_data()
{
#if HAVE_X87
    // The values streamed into a row must follow the order and types of these columns, and QFETCH
    // looks them up by the same names.
    QTest::addColumn<char>("op");
    QTest::addColumn<Hw>("a");
    QTest::addColumn<Hw>("b");
    const long double inf = HUGE_VALL;
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double big = std::ldexp(0xFFFFFFFFFFFFFFFFULL * 1.0L, 0); // 2^64 - 1, exact
    struct Row {
        const char *name;
        char op;
        long double a, b;
    };
    // Near 1 the last bit weighs 2^-63, so adding 2^-64 is a tie. 1 has an even last bit and
    // stays, while 1 + 2^-63 is odd and goes up to 1 + 2^-62. Just below 1 the spacing halves: 1 -
    // 2^-65 is a tie back to 1, but 1 - 3*2^-66 rounds to 1 - 2^-64. (1 + 2^-32)^2 is 1 + 2^-31 +
    // 2^-64, again a tie that drops the last term. At the other end, 2^-16382 - 2^-16445 is the
    // largest denormal.
    const Row rows[] = {
        {"1 + 2^-64: tie, stays even", '+', 1, Pow2(-64)},
        {"1 + 2^-63 + 2^-64: tie, odd rounds up", '+', 1 + Pow2(-63), Pow2(-64)},
        {"1 + just over half an ulp", '+', 1, Pow2(-64) + Pow2(-120)},
        {"1 - 2^-65: tie below 1", '-', 1, Pow2(-65)},
        {"1 - 3*2^-66", '-', 1, 3 * Pow2(-66)},
        {"1 - far smaller (sticky)", '-', 1, Pow2(-200)},
        {"2^64-1 + 1 carries into a new bit", '+', big, 1},
        {"2^64-1 + 0.5", '+', big, 0.5L},
        {"huge minus tiny", '-', 1e300L, 1e-300L},
        {"massive cancellation", '-', 1 + Pow2(-63), 1},
        {"exact cancellation gives +0", '-', 12345.678L, 12345.678L},
        {"-0 + -0", '+', -0.0L, -0.0L},
        {"0 - 0", '-', 0.0L, 0.0L},
        {"-0 - 0", '-', -0.0L, 0.0L},
        {"x + -x", '+', -3.25L, 3.25L},
        {"opposite signs, small wins sign", '+', -1e10L, 1},
        {"25 * nearest 0.005", '*', 25, 5.0L / 1000},
        {"0.5 * nearest 0.03", '*', 0.5L, 3.0L / 100},
        {"(2^64-1)^2", '*', big, big},
        {"product tie: (1+2^-32)^2", '*', 1 + Pow2(-32), 1 + Pow2(-32)},
        {"negative times positive", '*', -7.1L, 3.3L},
        {"1 / 3", '/', 1, 3},
        {"4 / 100", '/', 4, 100},
        {"5 / 1000", '/', 5, 1000},
        {"-2 / 3", '/', -2, 3},
        {"big / 3", '/', big, 3},
        {"1 / (2^64-1)", '/', 1, big},
        {"halving 13200.125", '/', 13200.125L, 2},
        {"1 / 0 gives inf", '/', 1, 0.0L},
        {"-1 / 0 gives -inf", '/', -1, 0.0L},
        {"0 / 0 gives NaN", '/', 0.0L, 0.0L},
        {"0 / 5", '/', 0.0L, 5},
        {"5 / inf", '/', 5, inf},
        {"inf - 1000000", '-', inf, 1000000},
        {"inf * 0.005", '*', inf, 5.0L / 1000},
        {"inf + 13200", '+', inf, 13200},
        {"-inf * 0.04", '*', -inf, 4.0L / 100},
        {"inf / 2", '/', inf, 2},
        {"inf - inf", '-', inf, inf},
        {"inf + inf", '+', inf, inf},
        {"inf * 0", '*', inf, 0.0L},
        {"inf / inf", '/', inf, inf},
        {"NaN + 1", '+', nan, 1},
        {"NaN * 0", '*', nan, 0.0L},
        {"overflow to inf", '*', std::numeric_limits<long double>::max(), 2},
        {"sum overflows", '+', std::numeric_limits<long double>::max(), std::numeric_limits<long double>::max()},
        {"underflow to a denormal", '*', Pow2(-16000), Pow2(-400) * 1.75L},
        {"denormal rounding tie", '*', Pow2(-16440) * 3, 0.5L},
        {"underflow to zero", '*', Pow2(-16000), Pow2(-16000)},
        {"denormal plus denormal", '+', Pow2(-16440), Pow2(-16444)},
        {"smallest normal minus denormal", '-', Pow2(-16382), Pow2(-16445)},
    };
    for (const Row &row : rows)
        QTest::newRow(row.name) << row.op << Hw{row.a} << Hw{row.b};
#endif
}

void TestExtended::operations()
{
#if HAVE_X87
    QFETCH(char, op);
    QFETCH(Hw, a);
    QFETCH(Hw, b);
    // The row is judged on the extended result and on its rounding to double.
    const QByteArray difference = CompareOperation(op, a.v, b.v);
    QVERIFY2(difference.isEmpty(), difference.constData());
#else
    QSKIP("needs the x87 long double as reference");
#endif
}

void TestExtended::toDouble_data()
{
#if HAVE_X87
    QTest::addColumn<Hw>("value");
    const long double dblMax = DBL_MAX;
    // DBL_MAX is (2^53 - 1) * 2^971, so its last bit weighs 2^971.
    const long double dblMaxUlp = std::ldexp(1.0L, 971);
    struct Row {
        const char *name;
        long double v;
    };
    // DBL_MAX plus a quarter unit falls back to DBL_MAX. With half a unit it is a tie, and since
    // the last bit of DBL_MAX is odd, it goes up to infinity. Subnormal doubles are multiples of
    // 2^-1074: 2^-1075 ties to zero, 3*2^-1076 is 0.75 of a unit and becomes one unit, and
    // 3*2^-1075 is 1.5 units and ties to two.
    const Row rows[] = {
        {"exact double", 0.1},
        {"tie at bit 53, even stays", 1 + Pow2(-53)},
        {"tie at bit 53, odd rounds up", 1 + Pow2(-52) + Pow2(-53)},
        {"just above a tie", 1 + Pow2(-53) + Pow2(-63)},
        {"just below a tie", 1 + Pow2(-53) - Pow2(-63)},
        {"rounding up to the next binade", 2 - Pow2(-60)},
        {"nearest 0.04", 4.0L / 100},
        {"nearest 0.005", 5.0L / 1000},
        {"DBL_MAX", dblMax},
        {"DBL_MAX plus less than half an ulp", dblMax + dblMaxUlp / 4},
        {"DBL_MAX plus half an ulp overflows", dblMax + dblMaxUlp / 2},
        {"beyond the double range", 1e400L},
        {"below the double range", -1e400L},
        {"smallest subnormal", Pow2(-1074)},
        {"half the smallest subnormal: tie to zero", Pow2(-1075)},
        {"three quarters of the smallest subnormal", 3 * Pow2(-1076)},
        {"1.5 smallest subnormals: tie to even", 3 * Pow2(-1075)},
        {"subnormal with extra bits", Pow2(-1050) * (1 + Pow2(-40))},
        {"rounds up into the smallest normal", Pow2(-1022) - Pow2(-1080)},
        {"far below the subnormals", 1e-400L},
        {"negative subnormal", -Pow2(-1060) * 1.3L},
        {"+inf", HUGE_VALL},
        {"-inf", -HUGE_VALL},
        {"-0", -0.0L},
    };
    for (const Row &row : rows)
        QTest::newRow(row.name) << Hw{row.v};
#endif
}

void TestExtended::toDouble()
{
#if HAVE_X87
    QFETCH(Hw, value);
    const SoftExtended soft = ToSoft(value.v);
    // The conversion helpers are checked first. Otherwise a fault in ToSoft or ToHardware would
    // look like wrong rounding in the cast below.
    QVERIFY2(SameBits(ToHardware(soft), value.v), "value did not survive the round trip");
    const double expected = static_cast<double>(value.v);
    const double actual = static_cast<double>(soft);
    CHECK_OR_FAIL(SameBits(expected, actual), Describe(actual));
    // And back: every double is exact in extended precision.
    QVERIFY(SameBits(ToHardware(SoftExtended(expected)), static_cast<long double>(expected)));
#else
    QSKIP("needs the x87 long double as reference");
#endif
}

void TestExtended::fromIntegers()
{
#if HAVE_X87
    std::mt19937_64 rng(7);
    for (int i = 0; i < 100000; ++i) {
        // The random shift varies the length of the number from 64 bits down to one or none.
        // Without it, small integers would hardly occur.
        const std::uint64_t u = rng() >> (rng() % 64);
        // Shifting a signed value right keeps its sign, so short negative numbers occur too, down
        // to -1.
        const auto s = static_cast<std::int64_t>(rng()) >> (rng() % 64);
        QVERIFY(SameBits(ToHardware(SoftExtended(u)), static_cast<long double>(u)));
        QVERIFY(SameBits(ToHardware(SoftExtended(s)), static_cast<long double>(s)));
    }
    // INT64_MIN is the delicate one: its magnitude 2^63 does not fit a positive int64_t, so it
    // cannot simply be negated there.
    const std::int64_t extremes[] = {0, 1, -1, INT64_MIN, INT64_MAX};
    for (const std::int64_t v : extremes)
        QVERIFY(SameBits(ToHardware(SoftExtended(v)), static_cast<long double>(v)));
    // 2^64 - 1 needs the full 64 bits of the significand and would turn negative if it were taken
    // for a signed number.
    QVERIFY(SameBits(ToHardware(SoftExtended(UINT64_MAX)), static_cast<long double>(UINT64_MAX)));
    // A narrow signed type must keep its sign when widened.
    QVERIFY(SameBits(ToHardware(SoftExtended(std::int16_t(-20000))), -20000.0L));
#else
    QSKIP("needs the x87 long double as reference");
#endif
}

void TestExtended::comparisons_data()
{
#if HAVE_X87
    QTest::addColumn<Hw>("a");
    QTest::addColumn<Hw>("b");
    const long double inf = HUGE_VALL;
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    QTest::newRow("equal") << Hw{400} << Hw{400};
    // 2^-63 is the smallest step above 1, so the order hangs on the last bit of the significand.
    QTest::newRow("one ulp apart") << Hw{1} << Hw{1 + Pow2(-63)};
    QTest::newRow("same exponent") << Hw{3} << Hw{2};
    QTest::newRow("signs") << Hw{-1} << Hw{1};
    // For negative numbers the larger magnitude is the smaller value: -5 < -3.
    QTest::newRow("both negative") << Hw{-5} << Hw{-3};
    // The two zeros differ in their bits but must compare equal.
    QTest::newRow("zeros of both signs") << Hw{-0.0L} << Hw{0.0L};
    QTest::newRow("zero and negative") << Hw{0.0L} << Hw{-1e-300L};
    // 1e4000 is far beyond a double but finite in extended precision, so it must stay below
    // infinity.
    QTest::newRow("inf and big") << Hw{inf} << Hw{1e4000L};
    QTest::newRow("-inf and inf") << Hw{-inf} << Hw{inf};
    QTest::newRow("inf and inf") << Hw{inf} << Hw{inf};
    // With a NaN on either side the five operators are false, and that includes NaN == NaN.
    QTest::newRow("NaN and 1") << Hw{nan} << Hw{1};
    QTest::newRow("NaN and NaN") << Hw{nan} << Hw{nan};
#endif
}

void TestExtended::comparisons()
{
#if HAVE_X87
    QFETCH(Hw, a);
    QFETCH(Hw, b);
    QByteArray difference = CompareOrder(a.v, b.v);
    QVERIFY2(difference.isEmpty(), difference.constData());
    // The swapped pair makes each operand take both sides, so a row needs to be listed in one
    // order only.
    difference = CompareOrder(b.v, a.v);
    QVERIFY2(difference.isEmpty(), difference.constData());
#else
    QSKIP("needs the x87 long double as reference");
#endif
}

void TestExtended::randomDoubleOperations()
{
#if HAVE_X87
    std::mt19937_64 rng(20240601);
    for (int i = 0; i < 1000000; ++i) {
        // Widening a double to long double is exact, so the operands are the drawn values
        // themselves, NaNs and infinities included.
        const long double a = RandomDouble(rng), b = RandomDouble(rng);
        const QByteArray difference = CompareEverything(a, b);
        QVERIFY2(difference.isEmpty(), difference.constData());
    }
#else
    QSKIP("needs the x87 long double as reference");
#endif
}

void TestExtended::randomExtendedRange()
{
#if HAVE_X87
    // Full significands anywhere in the range, so that results overflow, turn
    // denormal or vanish now and then; nearby exponents stress the alignment.
    std::mt19937_64 rng(99);
    for (int i = 0; i < 400000; ++i) {
        const long double a = RandomExtended(rng);
        long double b = RandomExtended(rng);
        // On odd passes b is moved to within 70 binary places of a. A significand has 64, so the
        // smaller operand overlaps fully, partly, or just influences the rounding. When a is near
        // an end of the range, b itself may become infinite, denormal or zero. On even passes the
        // two exponents are independent.
        if (i % 2)
            b = std::ldexp(b, std::ilogb(a) - std::ilogb(b) + int(rng() % 140) - 70);
        const QByteArray difference = CompareEverything(a, b);
        QVERIFY2(difference.isEmpty(), difference.constData());
    }
#else
    QSKIP("needs the x87 long double as reference");
#endif
}

void TestExtended::randomFeeShapes()
{
#if HAVE_X87
    using Hard = TFeeSchedule<long double>;
    using Soft = TFeeSchedule<SoftExtended>;
    // One step of the duty: (price - threshold) * rate + fixed. The rate is kept in both types, so
    // the product also depends on the rate constants agreeing.
    struct Shape {
        int threshold;
        long double hardRate;
        SoftExtended softRate;
        int fixed;
    };
    // These are the steps that NetEffect in tst_feecalculator.cpp writes in plain decimals: five
    // for the general courts, then the four arbitration steps above 100000.
    const Shape shapes[] = {
        {0, Hard::Rate4, Soft::Rate4, 0},
        {20000, Hard::Rate3, Soft::Rate3, 800},
        {100000, Hard::Rate2, Soft::Rate2, 3200},
        {200000, Hard::Rate1, Soft::Rate1, 5200},
        {1000000, Hard::RateHalf, Soft::RateHalf, 13200},
        {100000, Hard::Rate3, Soft::Rate3, 4000},
        {200000, Hard::Rate2, Soft::Rate2, 7000},
        {1000000, Hard::Rate1, Soft::Rate1, 23000},
        {2000000, Hard::RateHalf, Soft::RateHalf, 33000},
    };
    std::mt19937_64 rng(1234567);
    for (int i = 0; i < 1000000; ++i) {
        double price;
        switch (i % 5) {
        case 0: price = static_cast<double>(rng() % 5000000000ULL) / 100; break;      // kopecks
        case 1: price = (static_cast<double>(rng() % 500000000ULL) + 0.5) / 100; break; // half kopecks
        case 2: price = static_cast<double>(rng() % 400000000ULL) / 8; break;          // binary fractions
        case 3: price = std::ldexp(static_cast<double>(rng() >> 11), int(rng() % 60) - 40); break;
        default: price = RandomDouble(rng); break;
        }
        // Five kinds of price and nine shapes have no common factor, so 45 consecutive passes
        // cover every pairing. The price is not matched to the threshold, so negative differences
        // are computed too.
        const Shape &shape = shapes[i % std::size(shapes)];
        // The cast makes the subtraction, product and sum run in extended precision. Without it
        // the subtraction would have type double and might be rounded early.
        const long double hardware = (static_cast<long double>(price) - shape.threshold) * shape.hardRate
            + shape.fixed;
        // The steps must come in the same order as in the hardware expression, because each one
        // rounds and another grouping could give other last bits.
        const SoftExtended soft = (SoftExtended(price) - SoftExtended(shape.threshold)) * shape.softRate
            + SoftExtended(shape.fixed);
        CHECK_OR_FAIL(SameBits(ToHardware(soft), hardware), Describe(price));
        CHECK_OR_FAIL(SameBits(static_cast<double>(soft), static_cast<double>(hardware)), Describe(price));
    }
#else
    QSKIP("needs the x87 long double as reference");
#endif
}

void TestExtended::randomDifferencesOfDoubles()
{
#if HAVE_X87
    // What a screen shows for a change of duty: F2 - F1 in extended precision.
    std::mt19937_64 rng(4242);
    for (int i = 0; i < 300000; ++i) {
        const double p1 = static_cast<double>(rng() % 4000000000ULL) / 100;
        const double p2 = static_cast<double>(rng() % 4000000000ULL) / 100;
        const bool general = rng() % 2;
        // The duties are rounded to double first, and their difference is then taken in extended
        // precision. Prices reach 40 million, so in a general court both duties are often at the
        // cap of 60000 and the difference must be exactly +0.
        const double f1 = TFeeSchedule<long double>::CalculateFee(p1, 1, general, false, false);
        const double f2 = TFeeSchedule<long double>::CalculateFee(p2, 1, general, false, false);
        const QByteArray difference = CompareOperation('-', f2, f1);
        QVERIFY2(difference.isEmpty(), difference.constData());
    }
#else
    QSKIP("needs the x87 long double as reference");
#endif
}

// The tests need no application object. The moc output is included after this line because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestExtended)
#include "tst_extended.moc"
