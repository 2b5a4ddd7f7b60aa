#pragma once

class QLocale;

namespace co2 {

// Qt's own texts (its file, print and page set-up dialogs, the fields' context menus) in
// Russian under a Russian locale, from the translations the system installs beside Qt. The
// message boxes are not touched: their captions and buttons are the program's own and stay
// English. False when the locale is not Russian or the translations are not installed.
bool installQtTranslations(const QLocale& locale);

// Qt's debug messages and warnings ("XDG_RUNTIME_DIR not set", a painter that could not begin
// on a file the program then reports itself) are for developers: they reach stderr only when
// QT_LOGGING_RULES asks for Qt's logging. Critical and fatal messages always do.
void keepQtWarningsQuiet();

} // namespace co2
