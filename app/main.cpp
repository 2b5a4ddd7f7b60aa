#include "editor/mainform.h"
#include "search/serchfileform.h"
#include "settings/filepathform.h"
#include "settings/pasportnumberform.h"
#include "toolkit/fonts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Паспорт СО-2"));
    co2::installFontSubstitutions();

    // Created once, in this order, and alive until the editor window closes.
    TMainForm mainForm;
    TSerchFileForm serchFileForm;
    TPasportNumberForm pasportNumberForm;
    TFilePathForm filePathForm;

    mainForm.show();
    return QApplication::exec();
}
