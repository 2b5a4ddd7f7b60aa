// The editor's SaveToFile and LoadFromFile over the real form: the default page stores exactly
// the bytes of existing passport files, and a load brings the mirrored controls along.
#include "editor/mainform.h"
#include "filesupport.h"
#include "toolkit/controls.h"
#include "toolkit/win1251.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using co2::test::readBytes;
using co2::test::writeBytes;

// Builds a fresh TMainForm and a temporary folder in each slot, so no slot depends on another.
// Files saved by the form or written by hand go through SaveToFile, LoadFromFile or
// OpenFromCommandLine, and the outcome is read as raw bytes, control texts or the window title.
class TestPassportIo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultPageStoresTheOldProgramsBytes()
    {
        TMainForm form(1.0);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"p.co2"_s);
        form.SaveToFile(path);
        // Whole files are compared, so section order, line ends and encoding count as much as the
        // values.
        QCOMPARE(readBytes(path), readBytes(QStringLiteral(CO2_TEST_DATA "/passport_full.co2")));
    }

    void loadSetsFieldsAndMirrors()
    {
        TMainForm form(1.0);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"p.co2"_s);
        // Town is left out, so the TownEdit row below expects a text this file does not supply;
        // the single DATE must reach two edits.
        QVERIFY(
            writeBytes(path, co2::toWin1251(u"[header]\r\nDATE=1 мая 2000г.\r\nPEP=П111\r\n"
                                            u"CO_2Number=№ 42\r\n[CommonData]\r\nRz=Rz 7\r\n"_s)));
        form.LoadFromFile(path);
        const QList<std::pair<const char*, QString>> expected = {
            {"HeaderDataEdit", u"1 мая 2000г."_s}, {"FooterDataEdit", u"1 мая 2000г."_s},
            {"PEP_List_Edit", u"П111"_s},          {"PEP_Edit", u"П111"_s},
            {"CO_2NumberEdit", u"№ 42"_s},         {"CO_2NumberLabel", u"№ 42"_s},
            {"RzMaskEdit", u" Rz 7  "_s},          {"TownEdit", u"г. Новоборск"_s},
        };
        for (const auto& [name, text] : expected)
            QCOMPARE(form.controlText(QString::fromLatin1(name)), text);
    }

    void commandLineFileOpensWithItsFullPathAsCaption()
    {
        TMainForm form(1.0);
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath(u"p.co2"_s),
                           co2::toWin1251(u"[Header]\r\nTown=г. Пермь\r\n"_s)));
        // The working folder belongs to the whole process, so it is put back before the first
        // comparison, which leaves the slot when it fails.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        form.OpenFromCommandLine(u"p.co2"_s);
        QDir::setCurrent(previous);
        QCOMPARE(form.windowTitle(), QDir::toNativeSeparators(dir.filePath(u"p.co2"_s)));
        QCOMPARE(form.controlText(u"TownEdit"_s), u"г. Пермь"_s);
    }

    void missingFileChangesNothing()
    {
        TMainForm form(1.0);
        QTemporaryDir dir;
        const QString before = form.controlText(u"HeaderDataEdit"_s);
        form.LoadFromFile(dir.filePath(u"missing.co2"_s));
        QCOMPARE(form.controlText(u"HeaderDataEdit"_s), before);
        // The literal shows that the footer still holds its starting text, neither blanked nor set
        // to another date.
        QCOMPARE(form.controlText(u"FooterDataEdit"_s), u"24 августа 1999г."_s);
    }
};

QTEST_MAIN(TestPassportIo)
#include "tst_passportio.moc"
