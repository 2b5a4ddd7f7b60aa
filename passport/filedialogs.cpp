#include "passport/filedialogs.h"

namespace co2 {

namespace {

// One filter entry whose description and pattern are both "*.co2".
const QString passportFilter = QStringLiteral("*.co2 (*.co2)");

} // namespace

// The default extension "*" of the form's open dialog adds nothing to a typed name: none.
const Dialogs::FileRequest OpenDialog{{}, {}, {}, passportFilter, {}};
const Dialogs::FileRequest SaveDialog{QStringLiteral("Записать файл (как)"),
                                      {},
                                      QStringLiteral("noname"),
                                      passportFilter,
                                      QStringLiteral("co2")};
const Dialogs::FileRequest DeleteDialog{
    QStringLiteral("Убить файл !!!"), {}, {}, passportFilter, {}};

} // namespace co2
