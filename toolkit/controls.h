#pragma once

#include <QString>

class QWidget;

namespace co2 {

// The text of a passport-page control as it is stored and printed: a label's caption, an
// edit's text, a masked edit's maskedText().
QString controlText(const QWidget* control);
// Sets it the way the program sets texts (a masked edit fits it into its mask).
void setControlText(QWidget* control, const QString& text);

} // namespace co2
