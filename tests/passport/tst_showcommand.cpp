// The command-line view of a passport file: the editor's 27 control texts after loading it, as
// UTF-8 lines, and the message for a name that is no file.
#include "app/showcommand.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Trimmed by the profile reader where the file has the field; the technical data of the second
// fixture are missing, so the form's own texts (with their leading blanks) stay.
const QStringList fullPassport{
    u"PoveritelFirmEdit=Ворселан"_s,
    u"TownEdit=г. Новоборск"_s,
    u"HeaderDataEdit=6 мая 2000г."_s,
    u"NumberProtocolEdit=№ 0000"_s,
    u"OwnerFirmEdit=Ворселан"_s,
    u"CO_2NumberEdit=№ _______"_s,
    u"DateProductEdit=1999г."_s,
    u"Ref1Edit=ультразвуковой дефектоскоп УД2-12"_s,
    u"Ref2Edit=штангенциркуль №3388, микрометр №1290"_s,
    u"Ref3Edit=ультразвуковой преобразователь"_s,
    u"PEP_List_Edit=П121-2,5-40-002"_s,
    u"WidthEdit=59 мм"_s,
    u"LenthEdit=220 мм"_s,
    u"HeightEdit=30 мм"_s,
    u"SteelEdit=сталь Ст20"_s,
    u"RzMaskEdit= Rz 5  "_s,
    u"AngleErrorMaskEdit=_0.2_"_s,
    u"ClMaskEdit=_5920_"_s,
    u"CtMaskEdit=_3260_"_s,
    u"TimeCO2MaskEdit=_19,90_"_s,
    u"DiametrErrorMaskEdit=_0,05_"_s,
    u"EkvivalentSquareMaskEdit=_14,6_"_s,
    u"PoveritelEdit=Жилатов К.Р."_s,
    u"SertificatNumberEdit=___С48172_______"_s,
    u"FooterDataEdit=6 мая 2000г."_s,
    u"PEP_Edit=П121-2,5-40-002"_s,
    u"CO_2NumberLabel=№ _______"_s,
};

const QStringList withoutCommonData{
    u"PoveritelFirmEdit=ЦСМ Урал"_s,
    u"TownEdit=г. Пермь"_s,
    u"HeaderDataEdit=12 марта 2001г."_s,
    u"NumberProtocolEdit=№ 0042"_s,
    u"OwnerFirmEdit=ОАО Трубный завод"_s,
    u"CO_2NumberEdit=№ 1187"_s,
    u"DateProductEdit=1998г."_s,
    u"Ref1Edit=дефектоскоп УД2-70"_s,
    u"Ref2Edit=штангенциркуль №77"_s,
    u"Ref3Edit=преобразователь"_s,
    u"PEP_List_Edit=П121-5,0-65-001"_s,
    u"WidthEdit= 59 мм"_s,
    u"LenthEdit= 220 мм"_s,
    u"HeightEdit= 30 мм"_s,
    u"SteelEdit= сталь Ст20"_s,
    u"RzMaskEdit= Rz 5  "_s,
    u"AngleErrorMaskEdit=_0.2_"_s,
    u"ClMaskEdit=_5920_"_s,
    u"CtMaskEdit=_3260_"_s,
    u"TimeCO2MaskEdit=_19,90_"_s,
    u"DiametrErrorMaskEdit=_0,05_"_s,
    u"EkvivalentSquareMaskEdit=_14,6_"_s,
    u"PoveritelEdit=Петров А.А."_s,
    u"SertificatNumberEdit=№ 555"_s,
    u"FooterDataEdit=12 марта 2001г."_s,
    u"PEP_Edit=П121-5,0-65-001"_s,
    u"CO_2NumberLabel=№ 1187"_s,
};

QByteArray lines(const QStringList& texts)
{
    return (texts.join(u'\n') + u'\n').toUtf8();
}

struct Shown
{
    int code;
    QByteArray out;
    QByteArray err;
};

// Runs the command on path. The bytes are taken while the streams still live, so only what the
// command flushed itself counts.
Shown show(const QString& path)
{
    QByteArray out;
    QByteArray err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int code = co2::runShowCommand(path, outStream, errStream);
    return {code, out, err};
}

} // namespace

class TestShowCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printsControls_data();
    void printsControls();
    void missingFile_data();
    void missingFile();
};

void TestShowCommand::printsControls_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("full") << u"passport_full.co2"_s << fullPassport;
    QTest::newRow("without CommonData") << u"passport_no_commondata.co2"_s << withoutCommonData;
}

void TestShowCommand::printsControls()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, expected);

    const Shown shown = show(QStringLiteral(CO2_TEST_DATA "/") + fixture);

    QCOMPARE(shown.code, 0);
    QCOMPARE(expected.size(), 27);
    QCOMPARE(shown.out, lines(expected));
    QCOMPARE(shown.err, QByteArray());
}

void TestShowCommand::missingFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("no such file") << u"missing.co2"_s;
    QTest::newRow("a folder") << QString();
}

void TestShowCommand::missingFile()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = name.isEmpty() ? dir.path() : dir.filePath(name);

    const Shown shown = show(path);

    QCOMPARE(shown.code, 1);
    QCOMPARE(shown.out, QByteArray());
    QCOMPARE(shown.err, (u"Файл "_s + path + u" не существует.\n"_s).toUtf8());
}

QTEST_MAIN(TestShowCommand)
#include "tst_showcommand.moc"
