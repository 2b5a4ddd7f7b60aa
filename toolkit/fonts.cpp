/*
 * Registers substitutes for the form's face and builds fonts in it.
 */
#include "toolkit/fonts.h"

#include <QStringList>

namespace co2 {

void installFontSubstitutions()
{
    const QStringList faces = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                               QStringLiteral("Arial")};
    QFont::insertSubstitutions(QStringLiteral("Arial Cyr"), faces);
    QFont::insertSubstitutions(QStringLiteral("Arial"), faces);
}

QFont formFont(int pixelHeight, bool bold)
{
    QFont font(QStringLiteral("Arial Cyr"));
    // A pixel size, unlike a point size, is not scaled again by the screen's resolution.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

} // namespace co2
