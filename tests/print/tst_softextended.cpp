// The software extended arithmetic against the x87 unit's long double, operation by operation and
// over whole page layouts. Runs only where long double is the 80-bit format.
#include "print/extended.h"
#include "print/pagelayout.h"
#include "print/real48.h"
#include "print/scale.h"
#include "toolkit/error.h"

#include <QTest>
#include <cfloat>
#include <cmath>
#include <optional>
#include <random>

using co2::SoftExtended;

namespace {

// Random operands with a random number of trailing zero bits, so that exact results and ties
// come up often, in a narrow exponent range, so that sums align and cancel.
class Operands
{
public:
    // One call in sixteen or so gives zero; otherwise the top bit is set, so the significand is
    // normalised whatever was drawn.
    SoftExtended next(int minExponent, int maxExponent)
    {
        if (m_random() % 16 == 0)
            return {};
        // At most 63 bits are cleared, so the top bit survives: 63 leaves 0x8000000000000000, an
        // exact power of two.
        const int zeros = static_cast<int>(m_random() % 64);
        const std::uint64_t significand = ((m_random() | (std::uint64_t{1} << 63)) >> zeros)
                                          << zeros;
        std::uniform_int_distribution<int> exponent(minExponent, maxExponent);
        return SoftExtended::fromParts(m_random() % 2 == 0, exponent(m_random), significand);
    }

private:
    // The fixed seed gives every Operands object the same sequence within one build, so a failing
    // operand comes up again on the next run.
    std::mt19937_64 m_random{20000506};
};

const std::array<QSize, 4> kPanels = {QSize(617, 233), QSize(617, 239), QSize(617, 225),
                                      QSize(617, 63)};

// A result, or the message of the error that took its place.
template <class F> auto outcome(F compute) -> std::pair<std::optional<decltype(compute())>, QString>
{
    // Only co2::Error becomes a result that can be compared; another exception leaves the function
    // and fails the test.
    try {
        return {compute(), {}};
    } catch (const co2::Error& error) {
        return {std::nullopt, error.message()};
    }
}

} // namespace

// Each test runs the same computation in SoftExtended and in long double and expects equal
// results, down to the last bit or the error message. The long double side is the reference, so
// initTestCase has to rule out other formats first.
class TestSoftExtended : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void convertsIntegers();
    void arithmeticMatchesLongDouble();
    void truncationMatchesLongDouble();
    void pageLayoutMatchesLongDouble();
};

void TestSoftExtended::initTestCase()
{
    // The test is for exactly 64 bits, not at least 64: a wider long double would round
    // differently and be no reference. A skip in initTestCase skips the whole class.
    if (LDBL_MANT_DIG != 64)
        QSKIP("long double is not the 80-bit extended format here");
}

void TestSoftExtended::convertsIntegers()
{
    // The last value is written as a subtraction because its magnitude, 2 to the 63rd, does not
    // fit a long long. Zero matters too, having no leading one to normalise.
    for (const long long value :
         {0LL, 1LL, -1LL, 617LL, -32768LL, 0x7FFFFFFFFFFFFFFFLL, -0x7FFFFFFFFFFFFFFFLL - 1}) {
        QCOMPARE(SoftExtended(value).toLongDouble(), static_cast<long double>(value));
    }
}

void TestSoftExtended::arithmeticMatchesLongDouble()
{
    // A failed QCOMPARE returns from this lambda only, so the loops that call it must ask
    // currentTestFailed themselves.
    const auto compare = [](const SoftExtended& a, const SoftExtended& b) {
        const long double x = a.toLongDouble();
        const long double y = b.toLongDouble();
        // The conversions are checked first, since the comparisons after this one rely on them.
        QCOMPARE(SoftExtended::fromLongDouble(x), a);
        QCOMPARE((a + b).toLongDouble(), x + y);
        QCOMPARE((a - b).toLongDouble(), x - y);
        QCOMPARE((a * b).toLongDouble(), x * y);
        if (!b.isZero())
            QCOMPARE((a / b).toLongDouble(), x / y);
        QCOMPARE(a < b, x < y);
        // Only a is stored as a 48-bit real. Its exponent stays between -70 and 70, well inside
        // that format's range, so no overflow error can end the comparison.
        QCOMPARE(co2::toReal48(a).toLongDouble(), co2::toReal48(x));
    };
    Operands operands;
    for (int i = 0; i < 200000 && !QTest::currentTestFailed(); ++i)
        compare(operands.next(-70, 70), operands.next(-70, 70));
    // Where a sum's rounding depends on bits shifted far out: powers of two, lone low bits.
    const std::uint64_t edges[] = {std::uint64_t{1} << 63, (std::uint64_t{1} << 63) + 1,
                                   ~std::uint64_t{0}, 0xC000000000000001u};
    for (const std::uint64_t big : edges) {
        for (const std::uint64_t small : edges) {
            // The shifts lie around one and two significand widths. With shift 64, 1 plus 2 to the
            // -64th is a tie and stays 1, while the same small operand with its lowest bit set is
            // just over half and rounds up.
            for (const int shift : {0, 1, 2, 63, 64, 65, 66, 127, 128, 129}) {
                for (const bool opposite : {false, true}) {
                    if (QTest::currentTestFailed())
                        return;
                    compare(SoftExtended::fromParts(false, 0, big),
                            SoftExtended::fromParts(opposite, -shift, small));
                }
            }
        }
    }
    // 0.8 has no exact binary form, so the quotient must round to the same last bit as the
    // compiler's literal.
    QCOMPARE((SoftExtended(4) / SoftExtended(5)).toLongDouble(), 0.8L);
}

void TestSoftExtended::truncationMatchesLongDouble()
{
    Operands operands;
    for (int i = 0; i < 100000; ++i) {
        // Exponents from -2 to 16 give magnitudes from 0.25 to just under 131072, on both sides of
        // the 16-bit limits, so fractions under one and values too large both occur.
        const SoftExtended a = operands.next(-2, 16);
        const auto soft = outcome([&] { return co2::truncToInt16(a); });
        const auto hard = outcome([&] { return co2::truncToInt16(a.toLongDouble()); });
        QCOMPARE(soft, hard);
        const int value = static_cast<int>(i % 1000);
        // Both calls below start from this one rounded scale, so a difference between them comes
        // from the scaling itself.
        const SoftExtended scale = co2::toReal48(a);
        QCOMPARE(outcome([&] { return co2::scaledLengthIn(scale, value); }),
                 outcome([&] { return co2::scaledLengthIn(scale.toLongDouble(), value); }));
    }
}

void TestSoftExtended::pageLayoutMatchesLongDouble()
{
    std::mt19937 random(617);
    // Page lengths run from a single unit to well past 32767, the largest 16-bit integer.
    std::uniform_int_distribution<int> length(1, 60000);
    for (int i = 0; i < 20000; ++i) {
        const int width = length(random);
        const int height = length(random);
        const auto soft = outcome([&] {
            return co2::detail::layOutPageIn<SoftExtended>(width, height, 617, 763, kPanels);
        });
        const auto hard = outcome([&] {
            return co2::detail::layOutPageIn<long double>(width, height, 617, 763, kPanels);
        });
        // This comparison also guards the dereference of hard.first below: when soft has a layout
        // its message is empty, and an equal message means hard has one too, provided that no
        // error carries an empty message.
        QCOMPARE(soft.second, hard.second);
        // Both arithmetics refused this page with the same message, so there is no layout to
        // compare.
        if (!soft.first)
            continue;
        const co2::PageLayout& s = *soft.first;
        const co2::PageLayout& h = *hard.first;
        QCOMPARE(s.MX, h.MX);
        QCOMPARE(s.MY, h.MY);
        QCOMPARE(s.M, h.M);
        QCOMPARE(s.T, h.T);
        QCOMPARE(s.L, h.L);
        for (std::size_t p = 0; p < s.rects.size(); ++p) {
            QCOMPARE(s.rects[p].left, h.rects[p].left);
            QCOMPARE(s.rects[p].top, h.rects[p].top);
            QCOMPARE(s.rects[p].right, h.rects[p].right);
            QCOMPARE(s.rects[p].bottom, h.rects[p].bottom);
        }
    }
}

QTEST_GUILESS_MAIN(TestSoftExtended)
#include "tst_softextended.moc"
