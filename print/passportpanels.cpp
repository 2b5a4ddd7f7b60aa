#include "print/passportpanels.h"

#include "print/panelpainter.h"

namespace co2 {

namespace {

void printPanel(QPainter& painter, std::size_t panel, const Passport& passport, long double S)
{
    DrawPanel(painter, FormDesign::passportForm().panel(panel, passport), S);
}

} // namespace

void PrintProtocol(QPainter& painter, const Passport& passport, long double S)
{
    printPanel(painter, 0, passport, S);
}

void PrintTecnicalData(QPainter& painter, const Passport& passport, long double S)
{
    printPanel(painter, 1, passport, S);
}

void PrintPicture(QPainter& painter, const Passport& passport, long double S)
{
    printPanel(painter, 2, passport, S);
}

void PrintFooter(QPainter& painter, const Passport& passport, long double S)
{
    printPanel(painter, 3, passport, S);
}

} // namespace co2
