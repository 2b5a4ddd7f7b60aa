// The one catch of the program: co2::runGuarded() and co2::guarded() show any error of a
// command through the default error report as "<message>." and the program goes on.
#include "scripteddialogs.h"
#include "toolkit/error.h"
#include "toolkit/errorreport.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

using co2::test::ScriptedDialogs;
using Failure = std::function<void()>;
// Throws different errors inside a command and checks both what the user is shown and that
// execution continues. A data row supplies a callable, Command runs it between two counters, and
// ScriptedDialogs records the report, which reports() then collects. The first test calls
// runGuarded() directly; the second goes through the guarded() wrapper, once from button clicks
// and once from a timer in the event loop.
Q_DECLARE_METATYPE(Failure)

namespace {

// A command that fails half-way, as a handler of a window does.
class Command : public QObject
{
public:
    explicit Command(Failure failure) : m_failure(std::move(failure)) {}

    // The counters bracket the call: when m_failure throws, started has grown but finished has
    // not, which proves that the rest of the handler was skipped.
    void Click()
    {
        ++started;
        m_failure();
        ++finished;
    }

    int started = 0;
    int finished = 0;

private:
    Failure m_failure;
};

QStringList reports(ScriptedDialogs& dialogs)
{
    // Keeps only error reports, in the order shown. Taking also empties the record, so each call
    // returns just what has appeared since the previous one.
    QStringList texts;
    for (const ScriptedDialogs::Shown& shown : dialogs.takeShown()) {
        if (shown.kind == ScriptedDialogs::Kind::ErrorReport)
            texts.append(shown.text);
    }
    return texts;
}

} // namespace

class TestErrorReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reportsMessageAndDot_data();
    void reportsMessageAndDot();
    void guardedHandlerEndsAndProgramGoesOn();
};

void TestErrorReport::reportsMessageAndDot_data()
{
    // A column type must be known to Qt's meta-type system, hence the Q_DECLARE_METATYPE above.
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QStringList>("expected");

    // The control case: nothing is thrown, so no report may appear and the command must run to its
    // end.
    QTest::newRow("no error") << Failure([] {}) << QStringList();
    QTest::newRow("range check") << Failure([] { throw co2::rangeCheckError(); })
                                 << QStringList{"Range check error."};
    QTest::newRow("integer overflow")
        << Failure([] { throw co2::integerOverflowError(); }) << QStringList{"Integer overflow."};
    // The four blanks must survive between the quotes, untrimmed.
    QTest::newRow("not a number") << Failure([] {
        throw co2::notValidIntegerError(QStringLiteral("    "));
    }) << QStringList{"'    ' is not a valid integer value."};
    QTest::newRow("unable to write, Cyrillic path")
        << Failure([] { throw co2::unableToWriteError(QStringLiteral("/tmp/Паспорт.ini")); })
        << QStringList{QStringLiteral("Unable to write to /tmp/Паспорт.ini.")};
    // An exception from outside the toolkit takes the same route: its what() text gets the closing
    // dot.
    QTest::newRow("any std::exception")
        << Failure([] { throw std::out_of_range("vector index out of range"); })
        << QStringList{"vector index out of range."};
}

void TestErrorReport::reportsMessageAndDot()
{
    QFETCH(Failure, failure);
    QFETCH(QStringList, expected);

    // Must exist before the command runs, so that the report is recorded.
    ScriptedDialogs dialogs;
    Command command(failure);
    co2::runGuarded([&] { command.Click(); });
    QCOMPARE(reports(dialogs), expected);
    // An empty list of expected reports means no error, and only then may the line after the call
    // in Click() be reached.
    QCOMPARE(command.finished, expected.isEmpty() ? 1 : 0);
}

void TestErrorReport::guardedHandlerEndsAndProgramGoesOn()
{
    ScriptedDialogs dialogs;
    Command command([] { throw co2::rangeCheckError(); });
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked, &command,
                     co2::guarded(&command, &Command::Click));

    // click() emits synchronously, so the reports are already recorded when it returns. The second
    // click shows that the connection still works after a failure.
    button.click();
    button.click();
    QCOMPARE(command.started, 2);
    QCOMPARE(command.finished, 0);
    QCOMPARE(reports(dialogs), QStringList(2, QStringLiteral("Range check error.")));

    // Raised inside the event loop, the error must not leave it.
    QTimer::singleShot(0, &command, co2::guarded(&command, &Command::Click));
    // The timer fires only once events are processed, so this keeps the event loop running until
    // the third start is seen.
    QTRY_COMPARE(command.started, 3);
    // A single report, because the two from the clicks were taken above.
    QCOMPARE(reports(dialogs), QStringList{QStringLiteral("Range check error.")});
}

QTEST_MAIN(TestErrorReport)
#include "tst_errorreport.moc"
