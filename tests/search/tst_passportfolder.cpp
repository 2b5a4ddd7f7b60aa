// The search window's file list: which files of a folder it lists, in which order, and the grid
// rows read from them.
#include "passportfiles.h"
#include "search/passportfolder.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <random>

using namespace co2;
using co2::test::writePassport;
using co2::test::writeProfileFile;

class TestPassportFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsPassportFilesInNameOrder();
    void nameOrder_data();
    void nameOrder();
    void nameOrderAsTheComparison();
    void updateReadsAgain();
    void missingFolderListsNothing();
    void rowsOfFiles();
    void manyRowsKeepNameOrder();
    void subfoldersByRelativeNames();
};

void TestPassportFolder::listsPassportFilesInNameOrder()
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    // The last two names have a control character where the dot or the 2 belongs. A case fold that
    // merely sets bit 0x20 would turn 0x0E into the dot, 0x2E, and 0x12 into the 2, 0x32, and so
    // list both.
    for (const char* name : {"b.co2", "A.CO2", "c.Co2", "note.txt", "d.co2.bak", "co2",
                             ".hidden.co2", "e\016co2", "f.co\x12"})
        writeProfileFile(folder.filePath(QString::fromUtf8(name)), QStringLiteral("[Header]\n"));
    // A folder is left out even when its name ends like a passport's.
    QVERIFY(folder.mkdir(QStringLiteral("sub.co2")));
    // A link counts as the file it points to: link.co2 is listed, while broken.co2, whose target
    // does not exist, is not.
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("b.co2")),
                        folder.filePath(QStringLiteral("link.co2"))));
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("gone")),
                        folder.filePath(QStringLiteral("broken.co2"))));

    QCOMPARE(listPassportFiles(dir.path()), (QStringList{"A.CO2", "b.co2", "c.Co2", "link.co2"}));
}

void TestPassportFolder::nameOrder_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sorted");

    // The dot sorts before digits, so a name comes before its longer form: A.co2 before a1.co2,
    // and b.co2 before B0.co2.
    QTest::newRow("letter case ignored") << QStringList{"b.co2", "A.co2", "a1.co2", "B0.co2"}
                                         << QStringList{"A.co2", "a1.co2", "b.co2", "B0.co2"};
    // The three names are equal once case is ignored, so the exact characters decide, capitals
    // first. The test needs a file system that tells letter case apart, or the three would be one
    // file.
    QTest::newRow("ties by exact name") << QStringList{"abc.co2", "ABC.co2", "Abc.co2"}
                                        << QStringList{"ABC.co2", "Abc.co2", "abc.co2"};
    QTest::newRow("Cyrillic names")
        << QStringList{"Яковлев.co2", "абрамов.co2", "Борисов.co2", "zeta.co2"}
        << QStringList{"zeta.co2", "абрамов.co2", "Борисов.co2", "Яковлев.co2"};
}

void TestPassportFolder::nameOrder()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, sorted);

    QTemporaryDir dir;
    // Empty files are enough here, as the list goes by name and not by content.
    for (const QString& name : names)
        writeProfileFile(QDir(dir.path()).filePath(name), QString());
    QCOMPARE(listPassportFiles(dir.path()), sorted);
}

// Random names of letters whose folding is special: Greek sigmas, the Kelvin sign, sharp s,
// Cyrillic ё, a surrogate pair (Deseret, with a case pair of its own), lone surrogates.
void TestPassportFolder::nameOrderAsTheComparison()
{
    // Letters are picked as single UTF-16 units, so the Deseret pairs are often split, and a high
    // half may meet a low half by chance. The names are sorted in memory and not written to disk.
    const QString alphabet = QString::fromUtf8("aAkKsSσςΣ\u212Aßёё\U00010400\U00010428") +
                             QChar(0xD800) + QChar(0xDC00) + QChar(0xFFFD);
    // A fixed seed, so that a failing round comes back on the next run with the same standard
    // library.
    std::mt19937 random(20260101);
    // Short names, some of them empty, make ties and exact duplicates likely among the 30 of a
    // round.
    std::uniform_int_distribution<int> length(0, 5);
    std::uniform_int_distribution<int> letter(0, int(alphabet.size()) - 1);
    for (int round = 0; round < 200; ++round) {
        QStringList names;
        for (int n = 0; n < 30; ++n) {
            QString name;
            for (int k = length(random); k > 0; --k)
                name.append(alphabet[letter(random)]);
            names.append(name);
        }
        QStringList expected = names;
        // The reference order: Qt's comparison without letter case, then the exact units for a
        // tie. Without the second step, names such as a and A could stand either way round and the
        // lists could differ.
        std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
            const int folded = a.compare(b, Qt::CaseInsensitive);
            return folded != 0 ? folded < 0 : a < b;
        });
        sortInNameOrder(names);
        QCOMPARE(names, expected);
    }
}

void TestPassportFolder::updateReadsAgain()
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    PassportFolder list;
    // The slash at the end must be gone from what folder() returns, which is the absolute path
    // with native separators.
    list.setFolder(dir.path() + QStringLiteral("/"));
    QCOMPARE(list.folder(), QDir::toNativeSeparators(QDir(dir.path()).absolutePath()));
    QVERIFY(list.names().isEmpty());

    QSignalSpy changed(&list, &PassportFolder::changed);
    writePassport(folder, QStringLiteral("one.co2"), {}, {}, {}, {});
    // A new file does not show up by itself; the names change only with update().
    QVERIFY(list.names().isEmpty());
    list.update();
    list.update();
    // The second update finds the same single file and still signals, so a listener cannot take
    // the signal as proof of a difference.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(list.names(), QStringList{"one.co2"});
    QCOMPARE(list.count(), 1);
}

void TestPassportFolder::missingFolderListsNothing()
{
    QTemporaryDir dir;
    PassportFolder list;
    list.setFolder(dir.path() + QStringLiteral("/missing"));
    // Made after setFolder, so the one signal counted is that of update(), which comes even though
    // there is nothing to list.
    QSignalSpy changed(&list, &PassportFolder::changed);
    list.update();
    QCOMPARE(changed.count(), 1);
    QVERIFY(list.names().isEmpty());
}

void TestPassportFolder::rowsOfFiles()
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    writePassport(folder, QStringLiteral("full.co2"), QStringLiteral("  6 мая 2000г."),
                  QStringLiteral("№ 0007"), QStringLiteral("ОАО \"Уралмаш\""),
                  QStringLiteral("№ 1187"));
    writeProfileFile(folder.filePath(QStringLiteral("noheader.co2")),
                     QStringLiteral("[CommonData]\nWidth= 59 мм\n[Sign]\nPoveritel=Петров\n"));
    // Section and key names are found in any letter case. A key with nothing after the equals sign
    // gives an empty cell, while a key that is not there gives НЕТ.
    writeProfileFile(folder.filePath(QStringLiteral("emptydate.co2")),
                     QStringLiteral("[HEADER]\nDATE=\nnumber=№ 0001\n"));

    // The last name has no file. It still gets a row, with НЕТ in the other cells, so rows and
    // names keep the same count and order.
    const QStringList names = {"full.co2", "noheader.co2", "emptydate.co2", "missing.co2"};
    const QString no = QStringLiteral("НЕТ");
    const QList<PassportRow> expected = {
        {"full.co2", "6 мая 2000г.", "№ 0007", "ОАО \"Уралмаш\"", "№ 1187"},
        {"noheader.co2", no, no, no, no},
        {"emptydate.co2", "", "№ 0001", no, no},
        {"missing.co2", no, no, no, no}};
    QCOMPARE(loadRows(dir.path(), names), expected);
}

// Enough files for several reading threads: every row still belongs to its name.
void TestPassportFolder::manyRowsKeepNameOrder()
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    constexpr int count = 1000;
    for (int i = 0; i < count; ++i)
        writePassport(folder, QStringLiteral("P%1.co2").arg(i, 4, 10, QLatin1Char('0')), {},
                      QStringLiteral("№ %1").arg(i), {}, {});

    const QStringList names = listPassportFiles(dir.path());
    QCOMPARE(names.size(), count);
    const QList<PassportRow> rows = loadRows(dir.path(), names);
    for (int i = 0; i < count; ++i) {
        // The name and the number are checked against the same index, so a row put in another's
        // place, or one filled from another file, fails.
        QCOMPARE(rows[i][0], names[i]);
        QCOMPARE(rows[i][2], QStringLiteral("№ %1").arg(i));
    }
}

// Hidden folders (the history's) are left out, and a link back up the tree is not followed.
void TestPassportFolder::subfoldersByRelativeNames()
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    for (const char* sub : {"2024/05", "Архив", ".history", "2024/.old"})
        QVERIFY(folder.mkpath(QString::fromUtf8(sub)));
    // Left out are the text file, the hidden .e.co2 and the files in the two hidden folders, one
    // at the top and one a level down.
    for (const char* name : {"b.co2", "2024/05/a.co2", "2024/c.CO2", "Архив/d.co2", "2024/x.txt",
                             ".history/h.co2", "2024/.old/o.co2", "2024/.e.co2"})
        writeProfileFile(folder.filePath(QString::fromUtf8(name)), QStringLiteral("[Header]\n"));
    // Followed, this link would list b.co2 again as 2024/loop/b.co2 and lead back into itself.
    QVERIFY(QFile::link(dir.path(), folder.filePath(QStringLiteral("2024/loop"))));

    // Names are relative to the top folder and sorted as whole paths, not folder by folder:
    // 2024/05/a.co2 comes before 2024/c.CO2 because 0 sorts before c, and b.co2 stands between two
    // subfolders.
    const QStringList expected = {"2024/05/a.co2", "2024/c.CO2", "b.co2", "Архив/d.co2"};
    QCOMPARE(listPassportFilesWithSubfolders(dir.path()), expected);
    PassportFolder list;
    list.setFolder(dir.path());
    list.setWithSubfolders(true);
    list.update();
    QCOMPARE(list.names(), expected);
    // The same object must go back to the top folder alone, with no names left over from the
    // deeper list.
    list.setWithSubfolders(false);
    list.update();
    QCOMPARE(list.names(), QStringList{"b.co2"});
}

QTEST_GUILESS_MAIN(TestPassportFolder)
#include "tst_passportfolder.moc"
