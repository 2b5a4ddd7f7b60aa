// Storing a value as a 48-bit real, in both arithmetics. Not covered here: where the layout uses
// it (tst_pagelayout).
#include "print/real48.h"
#include "toolkit/error.h"

#include <QTest>
#include <cfloat>
#include <cmath>
#include <cstdint>

using co2::SoftExtended;

// QTest::addColumn and QFETCH pass table values by metatype, so the type of the significands is
// declared as one.
Q_DECLARE_METATYPE(std::uint64_t)

class TestReal48 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rounds_data();
    void rounds();
    void overflowIsAnError_data();
    void overflowIsAnError();
    void infinityIsAnError();
};

void TestReal48::rounds_data()
{
    QTest::addColumn<bool>("negative");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<std::uint64_t>("significand");
    QTest::addColumn<int>("storedExponent");
    QTest::addColumn<std::uint64_t>("storedSignificand");

    // Significands are 1.63 fixed point: the 40 kept bits are the top ten hex digits.
    QTest::newRow("40 bits stay") << false << 0 << std::uint64_t{0xC000000001000000u} << 0
                                  << std::uint64_t{0xC000000001000000u};
    // The dropped bits 0x800000 are exactly half of the last kept place, 0x1000000. The kept
    // digits 8000000000 are even, so rounding to even would leave them.
    QTest::newRow("half rounds up, not to even") << false << 0 << std::uint64_t{0x8000000000800000u}
                                                 << 0 << std::uint64_t{0x8000000001000000u};
    // Bit 23, the highest one dropped, is clear here, so the 23 set bits under it change nothing.
    QTest::newRow("bits below the first cut are not looked at")
        << false << 3 << std::uint64_t{0x80000000007FFFFFu} << 3
        << std::uint64_t{0x8000000000000000u};
    // The sign plays no part in the rounding: the kept digits AAAAAAAAAA become AAAAAAAAAB, which
    // moves a negative value away from zero.
    QTest::newRow("negative rounds its magnitude up")
        << true << -2 << std::uint64_t{0xAAAAAAAAAAAAAAAAu} << -2
        << std::uint64_t{0xAAAAAAAAAB000000u};
    // All 40 kept bits are ones, so rounding up overflows them: the significand restarts at
    // 0x8000000000000000 and the exponent goes from 5 to 6.
    QTest::newRow("carry into the exponent") << false << 5 << std::uint64_t{0xFFFFFFFFFF800000u}
                                             << 6 << std::uint64_t{0x8000000000000000u};
    QTest::newRow("smallest exponent") << false << -128 << std::uint64_t{0x8000000000000000u}
                                       << -128 << std::uint64_t{0x8000000000000000u};
    // Even the largest significand at exponent -129 gives zero, not an error or the smallest
    // value.
    QTest::newRow("below the range becomes zero")
        << false << -129 << std::uint64_t{0xFFFFFFFFFF000000u} << 0 << std::uint64_t{0};
}

void TestReal48::rounds()
{
    QFETCH(bool, negative);
    QFETCH(int, exponent);
    QFETCH(std::uint64_t, significand);
    QFETCH(int, storedExponent);
    QFETCH(std::uint64_t, storedSignificand);

    const SoftExtended stored =
        co2::toReal48(SoftExtended::fromParts(negative, exponent, significand));
    QCOMPARE(stored, SoftExtended::fromParts(negative, storedExponent, storedSignificand));

    // The long double overload is compared only where long double holds all 64 significand bits,
    // otherwise the operand would be rounded before the call.
    if constexpr (LDBL_MANT_DIG >= 64) {
        // The significand is converted as an integer, so its 63 fraction bits are taken off the
        // exponent: 0xC000000001000000 at exponent 0 becomes a little over 1.5.
        const long double value =
            (negative ? -1 : 1) * std::ldexp(static_cast<long double>(significand), exponent - 63);
        QCOMPARE(co2::toReal48(value), stored.toLongDouble());
    }
}

void TestReal48::overflowIsAnError_data()
{
    QTest::addColumn<int>("exponent");
    QTest::addColumn<std::uint64_t>("significand");

    QTest::newRow("above the range") << 127 << std::uint64_t{0x8000000000000000u};
    // Exponent 126 still fits, but rounding carries it to 127, so the range has to be checked
    // after rounding.
    QTest::newRow("rounded above the range") << 126 << std::uint64_t{0xFFFFFFFFFF800000u};
}

void TestReal48::overflowIsAnError()
{
    QFETCH(int, exponent);
    QFETCH(std::uint64_t, significand);

    QVERIFY_THROWS_EXCEPTION(co2::Error,
                             co2::toReal48(SoftExtended::fromParts(false, exponent, significand)));
    // Both significands have their set bits within the top 41, so even a 53-bit long double holds
    // them exactly and no width check is needed.
    QVERIFY_THROWS_EXCEPTION(
        co2::Error,
        co2::toReal48(std::ldexp(static_cast<long double>(significand), exponent - 63)));
}

void TestReal48::infinityIsAnError()
{
    QVERIFY_THROWS_EXCEPTION(co2::Error, co2::toReal48(HUGE_VALL));
}

QTEST_GUILESS_MAIN(TestReal48)
#include "tst_real48.moc"
