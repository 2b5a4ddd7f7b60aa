// The passport's 24 keys between a Passport value and a profile file, against fixtures
// written as existing passport files are. The profile operations are tst_profilefile.
#include "filesupport.h"
#include "passport/passport.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using co2::test::readBytes;

namespace {

// The texts the passport form starts with.
const QList<std::pair<QString, QString>> defaultTexts{
    {u"PoveritelFirmEdit"_s, u"Ворселан"_s},
    {u"TownEdit"_s, u"г. Новоборск"_s},
    {u"HeaderDataEdit"_s, u"  6 мая 2000г."_s},
    {u"NumberProtocolEdit"_s, u"№ 0000"_s},
    {u"OwnerFirmEdit"_s, u"Ворселан"_s},
    {u"CO_2NumberEdit"_s, u"№ _______"_s},
    {u"DateProductEdit"_s, u" 1999г."_s},
    {u"Ref1Edit"_s, u"ультразвуковой дефектоскоп УД2-12"_s},
    {u"Ref2Edit"_s, u"штангенциркуль №3388, микрометр №1290"_s},
    {u"Ref3Edit"_s, u"ультразвуковой преобразователь"_s},
    {u"PEP_List_Edit"_s, u" П121-2,5-40-002"_s},
    {u"WidthEdit"_s, u" 59 мм"_s},
    {u"LenthEdit"_s, u" 220 мм"_s},
    {u"HeightEdit"_s, u" 30 мм"_s},
    {u"SteelEdit"_s, u" сталь Ст20"_s},
    {u"RzMaskEdit"_s, u" Rz 5  "_s},
    {u"AngleErrorMaskEdit"_s, u"_0.2_"_s},
    {u"ClMaskEdit"_s, u"_5920_"_s},
    {u"CtMaskEdit"_s, u"_3260_"_s},
    {u"TimeCO2MaskEdit"_s, u"_19,90_"_s},
    {u"DiametrErrorMaskEdit"_s, u"_0,05_"_s},
    {u"EkvivalentSquareMaskEdit"_s, u"_14,6_"_s},
    {u"PoveritelEdit"_s, u"Жилатов К.Р."_s},
    {u"SertificatNumberEdit"_s, u"___С48172_______"_s},
};

// The result of setText is dropped here, so a misspelled control name in the table would show only
// later, when the stored bytes are compared with the fixture. Texts go in untrimmed.
co2::Passport passportWith(const QList<std::pair<QString, QString>>& texts)
{
    co2::Passport passport;
    for (const auto& [control, text] : texts)
        passport.setText(control, text);
    return passport;
}

QString fixture(const char* name)
{
    // CO2_TEST_DATA must expand to a narrow string literal, because it is joined with "/" at
    // compile time.
    return QStringLiteral(CO2_TEST_DATA "/") + QString::fromLatin1(name);
}

// Gives a writable copy of a fixture in the test's own folder, or a null string when either step
// fails; callers must check for that. QFile::copy carries the permissions over, so a read-only
// fixture would otherwise give a copy that cannot be stored to.
QString copyOf(const QTemporaryDir& dir, const char* name)
{
    QString copy = dir.filePath(QString::fromLatin1(name));
    if (!QFile::copy(fixture(name), copy) ||
        !QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner))
        return QString();
    return copy;
}

// The stored fields that the passport holds, in the order of the file.
QStringList presentControls(const co2::Passport& passport)
{
    QStringList controls;
    // The test is for presence, not for content: a field that is present with an empty text is
    // listed too.
    for (std::size_t i = 0; i < co2::kPassportKeyCount; ++i)
        if (passport.text(i))
            controls.append(co2::passportKeys.at(i).control);
    return controls;
}

// The range is half open: from 11 to 22 gives the eleven controls at indexes 11 to 21.
QStringList controlsInOrder(qsizetype from, qsizetype to)
{
    QStringList controls;
    for (qsizetype i = from; i < to; ++i)
        controls.append(co2::passportKeys.at(static_cast<std::size_t>(i)).control);
    return controls;
}

} // namespace

// Every test builds its own passport, and those that store do so in a temporary folder of their
// own, so the tests may run in any order and leave the fixtures untouched.
class TestPassportFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshStoreWritesTheWholeLayout();
    void loadReadsEveryKeyInOrder();
    void loadWithoutCommonDataKeepsTechnicalFields();
    void presentEmptyValueEmptiesField();
    void missingFileChangesNothing();
    void storingTwiceGivesSameBytes();
    void templateKeepsSettingAhead();
};

void TestPassportFile::freshStoreWritesTheWholeLayout()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"noname.co2"_s);
    co2::Passport passport = passportWith(defaultTexts);
    // A mirror is no stored field: the file holds no key for it.
    QVERIFY(!passport.setText(u"FooterDataEdit"_s, u"24 августа 1999г."_s));

    passport.storeFile(path);

    // Whole files are compared as bytes, so section order, key order, line ends and encoding all
    // count, not just the values.
    QCOMPARE(readBytes(path), readBytes(fixture("passport_full.co2")));
}

void TestPassportFile::loadReadsEveryKeyInOrder()
{
    const co2::Passport passport = co2::Passport::readFile(fixture("passport_full.co2"));

    QCOMPARE(presentControls(passport), controlsInOrder(0, 24));
    // Reading drops the blanks around a value, so " 59 мм" from the table is expected back as "59
    // мм".
    for (const auto& [control, text] : defaultTexts)
        QCOMPARE(passport.text(control), text.trimmed());
    QCOMPARE(passport.text(u"HeaderDataEdit"_s), u"6 мая 2000г."_s);
    // The mirrors have no key in the file, yet they can be read: FooterDataEdit answers with the
    // text of HeaderDataEdit, and CO_2NumberLabel with that of CO_2NumberEdit.
    QCOMPARE(passport.text(u"FooterDataEdit"_s), u"6 мая 2000г."_s);
    QCOMPARE(passport.text(u"CO_2NumberLabel"_s), passport.text(u"CO_2NumberEdit"_s));
}

void TestPassportFile::loadWithoutCommonDataKeepsTechnicalFields()
{
    const co2::Passport passport = co2::Passport::readFile(fixture("passport_no_commondata.co2"));

    // Of the 24 keys, indexes 0 to 10 and 22 to 23 are present, 13 in all, and the eleven between
    // them are absent.
    QCOMPARE(presentControls(passport), controlsInOrder(0, 11) + controlsInOrder(22, 24));
    QCOMPARE(passport.text(u"OwnerFirmEdit"_s), u"ОАО Трубный завод"_s);
    QCOMPARE(passport.text(u"PEP_List_Edit"_s), u"П121-5,0-65-001"_s);
    QCOMPARE(passport.text(u"PEP_Edit"_s), u"П121-5,0-65-001"_s);
    QCOMPARE(passport.text(u"SertificatNumberEdit"_s), u"№ 555"_s);
    // An absent key must read as nullopt. An empty string would mean a key that is present without
    // a value.
    for (const QString& control : controlsInOrder(11, 22))
        QCOMPARE(passport.text(control), std::nullopt);
}

void TestPassportFile::presentEmptyValueEmptiesField()
{
    const co2::Passport passport = co2::Passport::readFile(fixture("passport_empty_width.co2"));

    // The comparison also proves presence, since a nullopt does not equal an empty QString.
    QCOMPARE(passport.text(u"WidthEdit"_s), QString());
    QCOMPARE(passport.text(u"LenthEdit"_s), u"220 мм"_s);
}

void TestPassportFile::missingFileChangesNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    const co2::Passport passport = co2::Passport::readFile(dir.filePath(u"missing.co2"_s));

    // A file that is not there gives a passport without fields instead of an error.
    QVERIFY(passport.isEmpty());
    QCOMPARE(passport, co2::Passport());
}

void TestPassportFile::storingTwiceGivesSameBytes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString passportPath = copyOf(dir, "passport_full.co2");
    const QString settings = copyOf(dir, "settings.ini");
    QVERIFY(!passportPath.isEmpty() && !settings.isEmpty());
    co2::Passport passport = passportWith(defaultTexts);

    passport.storeFile(passportPath);
    // The target already holds these same texts, so storing has to replace values in place; keys
    // added a second time would change the bytes.
    QCOMPARE(readBytes(passportPath), readBytes(fixture("passport_full.co2")));

    // The changed width makes this passport differ from the fixture. The first store settles the
    // layout of the settings file, and the second must then leave every byte alone.
    passport.setText(u"WidthEdit"_s, u" 60 мм"_s);
    passport.storeFile(settings);
    const QByteArray once = readBytes(settings);
    passport.storeFile(settings);
    QCOMPARE(readBytes(settings), once);
}

void TestPassportFile::templateKeepsSettingAhead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString settings = copyOf(dir, "settings.ini");
    QVERIFY(!settings.isEmpty());
    const QByteArray old = readBytes(settings);
    // Takes everything from the [Setting] header to the end of the old file. The store must keep
    // this part byte for byte and put the passport's sections after it, while whatever stood ahead
    // of the header is not expected back.
    const QByteArray setting = old.mid(old.indexOf("[Setting]"));

    passportWith(defaultTexts).storeFile(settings);

    QCOMPARE(readBytes(settings), setting + readBytes(fixture("passport_full.co2")));
}

// The guiless main creates no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestPassportFile)
#include "tst_passportfile.moc"
