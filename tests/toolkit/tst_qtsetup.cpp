// Qt's own texts under a Russian locale and under another one, seen in a field's context menu and
// in Qt's file dialog.
// The message boxes keeping their English buttons is tested in tst_dialogs.
#include "toolkit/qtsetup.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

class TestQtSetup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void contextMenu_data();
    void contextMenu();
};

void TestQtSetup::contextMenu_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("cancel");

    // Order matters: once installed, the translation stays for the rest of the program.
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << false
                             << QStringLiteral("&Copy") << QStringLiteral("Cancel");
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << true
                             << QStringLiteral("&Копировать") << QStringLiteral("Отмена");
}

void TestQtSetup::contextMenu()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, installed);
    QFETCH(QString, copy);
    QFETCH(QString, cancel);

    QCOMPARE(co2::installQtTranslations(locale), installed);

    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text().section(u'\t', 0, 0);
    QVERIFY2(texts.contains(copy), qPrintable(texts.join(u", ")));
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    const auto* buttons = files.findChild<QDialogButtonBox*>();
    QVERIFY(buttons && buttons->button(QDialogButtonBox::Cancel));
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), cancel);
}

QTEST_MAIN(TestQtSetup)
#include "tst_qtsetup.moc"
