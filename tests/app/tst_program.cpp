// The program as a user starts it, as a process: what its commands write to stderr besides
// their own messages. The commands' output itself is tested in tst_showcommand,
// tst_printcommands and tst_listcommand.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class TestProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noQtNoise_data();
    void noQtNoise();
};

void TestProgram::noQtNoise_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("errors");

    const QString passport = QStringLiteral(CO2_TEST_DATA "/passport_full.co2");
    QTest::newRow("show") << QStringList{"show", passport} << 0 << QString();
    QTest::newRow("pdf into a missing folder")
        << QStringList{"pdf", passport, "-o", "/nonexistent/folder/out.pdf"} << 1
        << QStringLiteral("Unable to write to /nonexistent/folder/out.pdf.\n");
}

// Without XDG_RUNTIME_DIR (a session started by hand or by cron), and with a painter that
// cannot begin on the file, only the program's own message reaches stderr.
void TestProgram::noQtNoise()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, errors);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess program;
    program.setProcessEnvironment(environment);

    program.start(QStringLiteral(CO2_PROGRAM), arguments);

    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), errors);
    QCOMPARE(program.exitCode(), exitCode);
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
