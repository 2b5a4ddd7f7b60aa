#pragma once

#include "print/softextended.h"

#include <QSize>
#include <array>

namespace co2 {

struct PanelRect
{
    int left, top, right, bottom; // right and bottom exclusive
};

// Where the four panels of the form go on a printed page, in printer pixels. MX, MY and M are
// printer pixels per design pixel, each a 48-bit real.
struct PageLayout
{
    long double MX, MY, M;
    int T, L;
    std::array<PanelRect, 4> rects;
};

// Scales the form so that its width or its height fills 0.8 of the printable area, whichever
// allows less, centres it, and stacks the panels with 4-pixel gaps. titleWidth and scrollRange
// are the design width of the title panel and the height of the form's content; panelSizes are
// the design sizes of the panels from the top. A coordinate outside 16 bits is a range check
// error, a sum that leaves them an integer overflow.
PageLayout layOutPage(int pageWidth, int pageHeight, int titleWidth, int scrollRange,
                      const std::array<QSize, 4>& panelSizes);

namespace detail {
// The same computation in a chosen extended arithmetic: long double or SoftExtended.
template <class X>
PageLayout layOutPageIn(int pageWidth, int pageHeight, int titleWidth, int scrollRange,
                        const std::array<QSize, 4>& panelSizes);
extern template PageLayout layOutPageIn<long double>(int, int, int, int,
                                                     const std::array<QSize, 4>&);
extern template PageLayout layOutPageIn<SoftExtended>(int, int, int, int,
                                                      const std::array<QSize, 4>&);
} // namespace detail

} // namespace co2
