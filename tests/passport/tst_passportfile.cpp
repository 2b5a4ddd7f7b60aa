// The passport's 24 keys between a form of named texts and a profile file, against fixtures
// written as labs keep their passport files. The profile operations are tst_profilefile.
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

// The editor's fields by control name, recording which controls are asked and set.
struct Form
{
    QMap<QString, QString> texts;
    QStringList asked;
    QStringList set;

    static Form withDefaults()
    {
        Form form;
        for (const auto& [control, text] : defaultTexts)
            form.texts.insert(control, text);
        return form;
    }
    static Form filledWith(const QString& text)
    {
        Form form;
        for (const auto& field : defaultTexts)
            form.texts.insert(field.first, text);
        return form;
    }

    co2::ControlText textOf()
    {
        return [this](const QString& control) {
            asked.append(control);
            return texts.value(control);
        };
    }
    co2::SetControlText setText()
    {
        return [this](const QString& control, const QString& text) {
            set.append(control);
            texts[control] = text;
        };
    }
    void load(const QString& path) { co2::loadPassportFile(path, textOf(), setText()); }
};

QString fixture(const char* name)
{
    return QStringLiteral(CO2_TEST_DATA "/") + QString::fromLatin1(name);
}

QString copyOf(const QTemporaryDir& dir, const char* name)
{
    QString copy = dir.filePath(QString::fromLatin1(name));
    if (!QFile::copy(fixture(name), copy) ||
        !QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner))
        return QString();
    return copy;
}

QStringList controlsInOrder(qsizetype from, qsizetype to)
{
    QStringList controls;
    for (qsizetype i = from; i < to; ++i)
        controls.append(co2::passportKeys.at(static_cast<std::size_t>(i)).control);
    return controls;
}

} // namespace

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
    Form form = Form::withDefaults();
    form.texts.insert(u"FooterDataEdit"_s, u"24 августа 1999г."_s);

    co2::storePassportFile(path, form.textOf());

    QCOMPARE(readBytes(path), readBytes(fixture("passport_full.co2")));
    QCOMPARE(form.asked, controlsInOrder(0, 24));
}

void TestPassportFile::loadReadsEveryKeyInOrder()
{
    Form form = Form::filledWith(QString());
    form.load(fixture("passport_full.co2"));

    QCOMPARE(form.set, controlsInOrder(0, 24));
    for (const auto& [control, text] : defaultTexts)
        QCOMPARE(form.texts.value(control), text.trimmed());
    QCOMPARE(form.texts.value(u"HeaderDataEdit"_s), u"6 мая 2000г."_s);
}

void TestPassportFile::loadWithoutCommonDataKeepsTechnicalFields()
{
    Form form = Form::filledWith(u"kept"_s);
    form.load(fixture("passport_no_commondata.co2"));

    QCOMPARE(form.set, controlsInOrder(0, 11) + controlsInOrder(22, 24));
    QCOMPARE(form.texts.value(u"OwnerFirmEdit"_s), u"ОАО Трубный завод"_s);
    QCOMPARE(form.texts.value(u"PEP_List_Edit"_s), u"П121-5,0-65-001"_s);
    QCOMPARE(form.texts.value(u"SertificatNumberEdit"_s), u"№ 555"_s);
    for (const QString& control : controlsInOrder(11, 22))
        QCOMPARE(form.texts.value(control), u"kept"_s);
}

void TestPassportFile::presentEmptyValueEmptiesField()
{
    Form form = Form::withDefaults();
    form.load(fixture("passport_empty_width.co2"));

    QCOMPARE(form.texts.value(u"WidthEdit"_s), QString());
    QCOMPARE(form.texts.value(u"LenthEdit"_s), u"220 мм"_s);
}

void TestPassportFile::missingFileChangesNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Form form = Form::withDefaults();
    const QMap<QString, QString> before = form.texts;

    form.load(dir.filePath(u"missing.co2"_s));

    QCOMPARE(form.texts, before);
    QCOMPARE(form.set, QStringList());
}

void TestPassportFile::storingTwiceGivesSameBytes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString passport = copyOf(dir, "passport_full.co2");
    const QString settings = copyOf(dir, "settings.ini");
    QVERIFY(!passport.isEmpty() && !settings.isEmpty());
    Form form = Form::withDefaults();

    co2::storePassportFile(passport, form.textOf());
    QCOMPARE(readBytes(passport), readBytes(fixture("passport_full.co2")));

    form.texts[u"WidthEdit"_s] = u" 60 мм"_s;
    co2::storePassportFile(settings, form.textOf());
    const QByteArray once = readBytes(settings);
    co2::storePassportFile(settings, form.textOf());
    QCOMPARE(readBytes(settings), once);
}

void TestPassportFile::templateKeepsSettingAhead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString settings = copyOf(dir, "settings.ini");
    QVERIFY(!settings.isEmpty());
    const QByteArray old = readBytes(settings);
    const QByteArray setting = old.mid(old.indexOf("[Setting]"));

    Form form = Form::withDefaults();
    co2::storePassportFile(settings, form.textOf());

    QCOMPARE(readBytes(settings), setting + readBytes(fixture("passport_full.co2")));
}

QTEST_GUILESS_MAIN(TestPassportFile)
#include "tst_passportfile.moc"
