#pragma once

#include <QFont>

namespace co2 {

// The form is designed in "Arial Cyr" (Arial with the Cyrillic character set). Makes Qt resolve
// that name, and "Arial", to an installed metric-compatible face (Liberation Sans on Linux).
void installFontSubstitutions();

// The page's font: "Arial Cyr" at a character height (without internal leading) in device pixels.
QFont formFont(int pixelHeight, bool bold);

} // namespace co2
