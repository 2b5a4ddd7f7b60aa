/*
 * Turns the page's printer pixels and the form's design sizes into one scale, two margins and four
 * panel rectangles. Later steps build on rounded results of earlier ones: the scales become 48-bit
 * reals, the smaller one sets margins and panel sizes, and each further panel starts from the
 * bottom of the one above. The template runs the same steps in either arithmetic; layOutPage picks
 * Extended.
 */
#include "print/pagelayout.h"

#include "print/extended.h"
#include "print/real48.h"
#include "print/scale.h"
#include "toolkit/checkedint.h"
#include "toolkit/error.h"

namespace co2 {

namespace {

constexpr std::int16_t kPanelGap = 4;

// Printer pixels per design pixel at which `designLength` fills 0.8 of `pageLength`.
template <class X> X fillingScale(int pageLength, int designLength)
{
    if (designLength == 0)
        throw Error(QStringLiteral("Floating point division by zero"));
    // 4 ÷ 5 rounds to the same 64-bit value as the literal 0.8L.
    const X fourFifths = X(4) / X(5);
    // A page length of 5000 and a design length of 800 give 5000 × 0.8 ÷ 800 = 5.
    return toReal48(X(pageLength) * fourFifths / X(designLength));
}

// Half of what the scaled design length leaves of the page; halving is exact.
template <class X> std::int16_t centringMargin(int pageLength, const X& scale, int designLength)
{
    // With those numbers 5000 − 5 × 800 leaves 1000, a margin of 500.
    return truncToInt16((X(pageLength) - scale * X(designLength)) / X(2));
}

} // namespace

namespace detail {

template <class X>
PageLayout layOutPageIn(int pageWidth, int pageHeight, int titleWidth, int scrollRange,
                        const std::array<QSize, 4>& panelSizes)
{
    const X mx = fillingScale<X>(pageWidth, titleWidth);
    const X my = fillingScale<X>(pageHeight, scrollRange);
    const X m = mx < my ? mx : my;
    const std::int16_t top = centringMargin(pageHeight, m, scrollRange);
    const std::int16_t left = centringMargin(pageWidth, m, titleWidth);
    PageLayout layout{toLongDouble(mx), toLongDouble(my), toLongDouble(m), top, left, {}};
    std::int16_t previousBottom = 0;
    for (std::size_t i = 0; i < panelSizes.size(); ++i) {
        const std::int16_t width = scaledLengthIn(m, panelSizes[i].width());
        const std::int16_t height = scaledLengthIn(m, panelSizes[i].height());
        // The gap is not scaled: a top of 500 and a scaled height of 200 end the first panel at
        // 700 and start the second at 704.
        const std::int16_t panelTop = i == 0 ? top : addInt16(previousBottom, kPanelGap);
        previousBottom = addInt16(panelTop, height);
        layout.rects[i] = {left, panelTop, addInt16(left, width), previousBottom};
    }
    return layout;
}

// The template's body is visible only here, so the instantiations the header declares extern are
// made here.
template PageLayout layOutPageIn<long double>(int, int, int, int, const std::array<QSize, 4>&);
template PageLayout layOutPageIn<SoftExtended>(int, int, int, int, const std::array<QSize, 4>&);

} // namespace detail

PageLayout layOutPage(int pageWidth, int pageHeight, int titleWidth, int scrollRange,
                      const std::array<QSize, 4>& panelSizes)
{
    return detail::layOutPageIn<Extended>(pageWidth, pageHeight, titleWidth, scrollRange,
                                          panelSizes);
}

} // namespace co2
