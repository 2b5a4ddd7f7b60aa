// The commands that read or print a passport build no window: this program has no
// QApplication, and Qt aborts at the first widget made without one. The real program is run
// the same way, as its commands start without a QApplication too.
#include "app/printcommands.h"
#include "app/showcommand.h"
#include "filesupport.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {

const QString kFixture = co2::test::fixtureCopy(QStringLiteral("passport_no_commondata.co2"));

} // namespace

class TestWindowless : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void commandsInThisProcess();
    void commandsOfTheProgram_data();
    void commandsOfTheProgram();

private:
    QTemporaryDir m_dir;
};

void TestWindowless::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(!QCoreApplication::instance()->inherits("QApplication"));
}

void TestWindowless::commandsInThisProcess()
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    QCOMPARE(co2::runShowCommand(kFixture, outStream, errStream), 0);
    QVERIFY(out.contains(QStringLiteral("ClMaskEdit=_5920_\n")));

    const QString pdf = m_dir.filePath(QStringLiteral("page.pdf"));
    QCOMPARE(co2::runPdfCommand({kFixture}, false, pdf, 150, co2::Command::Paper::A4), 0);
    QVERIFY(QFileInfo(pdf).size() > 0);
    // No such printer: the command fails, still without a window.
    QCOMPARE(co2::runPrintCommand({kFixture}, false, QStringLiteral("no such printer"), 1), 1);
}

void TestWindowless::commandsOfTheProgram_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");

    const QString pdf = m_dir.filePath(QStringLiteral("program.pdf"));
    QTest::newRow("show") << QStringList{QStringLiteral("show"), kFixture} << 0;
    QTest::newRow("pdf") << QStringList{QStringLiteral("pdf"), kFixture, QStringLiteral("-o"), pdf}
                         << 0;
    QTest::newRow("pdf of a folder and a file that is no passport")
        << QStringList{QStringLiteral("pdf"),
                       co2::test::fixtureFolderCopy(),
                       co2::test::fixtureCopy(QStringLiteral("print-black.svg")),
                       QStringLiteral("-r"),
                       QStringLiteral("-o"),
                       pdf}
        << 1;
    QTest::newRow("print without a file") << QStringList{QStringLiteral("print")} << 2;
}

void TestWindowless::commandsOfTheProgram()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QProcess program;
    program.start(QStringLiteral(CO2_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    TestWindowless test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowless.moc"
