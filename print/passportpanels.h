#pragma once

#include "passport/passport.h"
#include "print/formdesign.h"

#include <QPainter>
#include <array>

namespace co2 {

// The four panels of the passport page, each drawn from the passport and the form's design at
// S printer pixels per design pixel, in panel-local coordinates (see DrawPanel).
void PrintProtocol(QPainter& painter, const FormDesign& design, const Passport& passport,
                   long double S);
void PrintTecnicalData(QPainter& painter, const FormDesign& design, const Passport& passport,
                       long double S);
void PrintPicture(QPainter& painter, const FormDesign& design, const Passport& passport,
                  long double S);
void PrintFooter(QPainter& painter, const FormDesign& design, const Passport& passport,
                 long double S);

using PanelRoutine = void (*)(QPainter& painter, const FormDesign& design, const Passport& passport,
                              long double S);
// The routines of the panels from the top of the page.
inline constexpr std::array<PanelRoutine, kPrintedPanels> printedPanels{
    PrintProtocol, PrintTecnicalData, PrintPicture, PrintFooter};

} // namespace co2
