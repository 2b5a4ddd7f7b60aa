/*
 * Sets up the Qt program and runs its editor. The calls have an order: setUpProgram before an
 * application object exists, setUpWindowedApplication once there is a QApplication, then
 * runEditor, which makes the four windows, joins them through pointers and callbacks and stays in
 * the event loop until that ends.
 */
#include "app/editorstart.h"

#include "editor/mainform.h"
#include "search/serchfileform.h"
#include "settings/filepathform.h"
#include "settings/pasportnumberform.h"
#include "toolkit/dialogs.h"
#include "toolkit/errorreport.h"
#include "toolkit/fonts.h"
#include "toolkit/qtdialogs.h"
#include "toolkit/qtsetup.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QStandardPaths>
#include <QTimer>

namespace co2 {

void setUpProgram()
{
    keepQtWarningsQuiet();
    // Names the per-user configuration folder, whatever the executable is called.
    QCoreApplication::setApplicationName(QStringLiteral("co2passport"));
    setApplicationTitle(QStringLiteral("Паспорт СО-2"));
}

void setUpWindowedApplication()
{
    installQtTranslations(QLocale::system());
    QApplication::setDesktopFileName(QStringLiteral("ru.co2passport.co2passport"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/co2passport.svg")));
    installFontSubstitutions();
    setProgramDialogs(&qtDialogs());
}

int runEditor(const QString& file)
{
    // Created once, in this order, and alive until the editor window closes.
    TMainForm mainForm;
    TSerchFileForm serchFileForm;
    TPasportNumberForm pasportNumberForm;
    TFilePathForm filePathForm;

    // The pointers and the callbacks below refer to locals of this function; they stay valid
    // because exec() runs inside it.
    mainForm.setWindows({&serchFileForm, &pasportNumberForm, &filePathForm});
    serchFileForm.setPassportOpener([&](const QString& path) {
        mainForm.setWindowTitle(path);
        mainForm.LoadFromFile(path);
    });
    serchFileForm.setPassportPrinting(
        [&](const QStringList& paths) { mainForm.printPassportFiles(paths); },
        [&](const QStringList& paths) { mainForm.savePassportFilesAsPdf(paths); });
    mainForm.show();
    // A zero timer fires only once exec() runs, after show() has been called. The two timers fire
    // in the order they are queued: drafts first, then the file.
    QTimer::singleShot(0, &mainForm, [&] {
        runGuarded([&] {
            mainForm.keepDrafts(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                QStringLiteral("/drafts"));
        });
    });
    if (!file.isEmpty())
        QTimer::singleShot(0, &mainForm,
                           [&] { runGuarded([&] { mainForm.OpenFromCommandLine(file); }); });
    return QApplication::exec();
}

} // namespace co2
