/*
 * Paints the passport page's panels, each from the design's panel filled with the passport's data;
 * the four public routines differ only in the panel number, 0 to 3, which must equal their index
 * in printedPanels because the page layout takes sizes and rectangles by that same index.
 */
#include "print/passportpanels.h"

#include "print/panelpainter.h"

namespace co2 {

namespace {

void printPanel(QPainter& painter, const FormDesign& design, std::size_t panel,
                const Passport& passport, long double S)
{
    DrawPanel(painter, design.panel(panel, passport), S);
}

} // namespace

void PrintProtocol(QPainter& painter, const FormDesign& design, const Passport& passport,
                   long double S)
{
    printPanel(painter, design, 0, passport, S);
}

void PrintTecnicalData(QPainter& painter, const FormDesign& design, const Passport& passport,
                       long double S)
{
    printPanel(painter, design, 1, passport, S);
}

void PrintPicture(QPainter& painter, const FormDesign& design, const Passport& passport,
                  long double S)
{
    printPanel(painter, design, 2, passport, S);
}

void PrintFooter(QPainter& painter, const FormDesign& design, const Passport& passport,
                 long double S)
{
    printPanel(painter, design, 3, passport, S);
}

} // namespace co2
