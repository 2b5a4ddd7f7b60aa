// Qt's print dialog and the printer set-up as the editor shows them, driven through the real
// dialogs: what the print dialog offers, and which printer and page the set-up leaves. Not
// covered here: the copies count carried over (tst_pdfexport) and the commands' steps
// (tst_printjob).
#include "modalanswer.h"
#include "print/qtprintdialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPageLayout>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <optional>

using co2::test::ModalAnswer;

class TestQtPrintDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printDialogOptions();
    void printerSetUp_data();
    void printerSetUp();
};

// One page: no page range group, though Qt's dialog shows one; the copies and the print-to-file
// choice stay.
void TestQtPrintDialog::printDialogOptions()
{
    QPrinter printer(QPrinter::HighResolution);
    co2::QtPrintDialog dialog(printer, nullptr);
    bool rangeHidden = false;
    bool copiesShown = false;
    int toFileItems = 0;
    ModalAnswer modal([&](QWidget* window) {
        const auto* range = window->findChild<QGroupBox*>(QStringLiteral("gbPrintRange"));
        rangeHidden = range && range->isHidden();
        const auto* copies = window->findChild<QSpinBox*>(QStringLiteral("copies"));
        copiesShown = copies && !copies->isHidden();
        const auto* printers = window->findChild<QComboBox*>(QStringLiteral("printers"));
        toFileItems = printers ? printers->count() : 0;
        QMetaObject::invokeMethod(window, "reject");
    });

    QCOMPARE(dialog.chooseCopies(QStringLiteral("1187.co2")), std::nullopt);
    QVERIFY(modal.acted() && !modal.forced());
    QVERIFY(rangeHidden);
    QVERIFY(copiesShown);
    QVERIFY(toFileItems >= 1);
}

void TestQtPrintDialog::printerSetUp_data()
{
    QTest::addColumn<bool>("acceptChoice");
    QTest::addColumn<bool>("acceptPage");
    QTest::addColumn<bool>("applyChanges");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<bool>("changed");

    QTest::newRow("both confirmed") << true << true << true << true << true;
    QTest::newRow("printer choice cancelled") << false << true << true << false << false;
    QTest::newRow("page set-up cancelled") << true << false << true << false << false;
    QTest::newRow("confirmed while printing") << true << true << false << true << false;
}

// The printer is chosen first, then its page; only a set-up confirmed in both steps reaches
// the editor's printer, and none does while a job is printing.
void TestQtPrintDialog::printerSetUp()
{
    QFETCH(bool, acceptChoice);
    QFETCH(bool, acceptPage);
    QFETCH(bool, applyChanges);
    QFETCH(bool, confirmed);
    QFETCH(bool, changed);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Portrait);
    co2::QtPrintDialog dialog(printer, nullptr);

    QStringList seen;
    std::optional<ModalAnswer> pageStep;
    ModalAnswer choiceStep([&](QWidget* window) {
        seen << window->objectName();
        const auto* printers = window->findChild<QComboBox*>(QStringLiteral("PrinterComboBox"));
        seen << (printers ? printers->currentText() : QString());
        QMetaObject::invokeMethod(window, acceptChoice ? "accept" : "reject");
        pageStep.emplace(
            [&](QWidget* page) {
                seen << page->metaObject()->className();
                if (auto* landscape = page->findChild<QRadioButton*>(QStringLiteral("landscape")))
                    landscape->click();
                QMetaObject::invokeMethod(page, acceptPage ? "accept" : "reject");
            },
            50);
    });

    QCOMPARE(dialog.setUpPrinter(applyChanges), confirmed);
    QCOMPARE(seen.mid(0, 2), QStringList({"PrinterChoiceDialog", "Печать в файл (PDF)"}));
    QCOMPARE(seen.size() > 2, acceptChoice);
    QCOMPARE(printer.pageLayout().orientation(),
             changed ? QPageLayout::Landscape : QPageLayout::Portrait);
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
}

QTEST_MAIN(TestQtPrintDialog)
#include "tst_qtprintdialog.moc"
