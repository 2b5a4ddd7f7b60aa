#include "passport/filecommands.h"

#include "passport/datetext.h"
#include "passport/filedialogs.h"
#include "passport/settingsfile.h"
#include "toolkit/checkedint.h"
#include "toolkit/dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <cstdlib>

namespace co2 {

namespace {

const QString passportExtension = QStringLiteral(".co2");

// Only an ordinary file counts: a folder of that name is nothing to open or overwrite.
bool fileExists(const QString& path)
{
    return QFileInfo(path).isFile();
}

QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Replaces what follows the last dot of the name (never a dot of the folder); a name without a
// dot gets the extension added.
QString withPassportExtension(const QString& path)
{
    const qsizetype nameStart = path.size() - fileNameOf(path).size();
    const qsizetype dot = path.lastIndexOf(u'.');
    return (dot >= nameStart ? path.left(dot) : path) + passportExtension;
}

// "№ 0000": at least four digits with leading zeros, the sign in front of the digits.
QString numberText(std::int16_t number)
{
    const QString digits = QStringLiteral("%1").arg(std::abs(int{number}), 4, 10, QLatin1Char('0'));
    return QStringLiteral("№ ") + (number < 0 ? QStringLiteral("-") : QString()) + digits;
}

QString newPassportDate()
{
    return QLatin1Char(' ') + dateText(today());
}

Dialogs::FileRequest request(const Dialogs::FileRequest& dialog, const QString& fileName)
{
    Dialogs::FileRequest result = dialog;
    result.folder = passportFolderToOpen();
    result.fileName = fileName;
    return result;
}

} // namespace

FileCommands::FileCommands(PassportEditor& editor) : m_editor(editor) {}

void FileCommands::newPassport()
{
    const QString date = newPassportDate();
    const std::int16_t next = addInt16(passportCounter(), 1);
    const QString number = numberText(next);
    const QString crlf = QStringLiteral("\r\n");
    if (!dialogs().question(QStringLiteral("Создать новый ПАСПОРТ СО-2 ?") + crlf +
                            QStringLiteral("с номером - ") + number + crlf +
                            QStringLiteral("и датой - ") + date))
        return;
    m_editor.setDateText(date);
    m_editor.setNumberText(number);
    storePassportCounter(next);
    if (!dialogs().question(QStringLiteral("Загрузить настройки из шаблона?")))
        return;
    m_editor.LoadFromFile(programSettingsPath());
    // The template holds a date and a number of its own.
    m_editor.setDateText(date);
    m_editor.setNumberText(number);
}

void FileCommands::open()
{
    const std::optional<QString> chosen = dialogs().openFileName(request(OpenDialog, m_openName));
    if (!chosen)
        return;
    m_openName = fileNameOf(*chosen);
    openFile(*chosen);
}

void FileCommands::openFile(const QString& path)
{
    if (!fileExists(path)) {
        dialogs().error(QStringLiteral("Файл ") + path + QStringLiteral(" не существует."));
        return;
    }
    const QString caption = m_editor.caption();
    if (path == caption) {
        if (dialogs().question(QStringLiteral("Файл ") + path +
                               QStringLiteral(" уже загружен. Загрузить файл снова?")))
            load(path);
        return;
    }
    const QChar cr = QLatin1Char('\r');
    if (caption == initialCaption ||
        dialogs().question(QStringLiteral("При загрузке нового файла ") + cr + path + cr +
                           QStringLiteral("данные в редакторе будут потеряны.") + cr +
                           QStringLiteral(" Загрузить файл?")))
        load(path);
}

void FileCommands::save()
{
    const QString caption = m_editor.caption();
    const QString proposed =
        caption == initialCaption ? QStringLiteral("noname.co2") : fileNameOf(caption);
    const std::optional<QString> chosen = dialogs().saveFileName(request(SaveDialog, proposed));
    if (!chosen)
        return;
    const QString target = withPassportExtension(*chosen);
    if (!fileExists(target)) {
        store(target);
        dialogs().information(QStringLiteral("Создан файл ") + target);
    } else if (target == caption) {
        store(target);
        dialogs().information(QStringLiteral("Обновлен файл ") + target);
    } else if (dialogs().question(
                   QStringLiteral("Файл ") + target +
                   QStringLiteral(" уже существует. Переписать данные в этот файл?"))) {
        store(target);
    }
}

void FileCommands::deleteFile()
{
    const std::optional<QString> chosen =
        dialogs().saveFileName(request(DeleteDialog, m_deleteName));
    if (!chosen)
        return;
    const QString& path = *chosen;
    m_deleteName = fileNameOf(path);
    if (!dialogs().question(QStringLiteral("Вы действительно хотите убить файл ") + path +
                            QStringLiteral(" ???")))
        return;
    // Write protection guards a passport against deletion, also where its folder would allow it.
    const QFileInfo file(path);
    if (file.isFile() && file.isWritable() && QFile::remove(path))
        dialogs().information(QStringLiteral("Файл ") + path +
                              QStringLiteral(" успешно уничтожен."));
    else
        dialogs().error(QStringLiteral("Файл ") + path +
                        QStringLiteral(" не существует или не стирается."));
}

void FileCommands::saveTemplate()
{
    if (dialogs().question(QStringLiteral("Запомнить все поля ПАСПОРТА в качестве шаблона?")))
        storeTemplate(m_editor.passport());
}

void FileCommands::load(const QString& path)
{
    m_editor.LoadFromFile(path);
    m_editor.setCaption(path);
}

void FileCommands::store(const QString& path)
{
    m_editor.SaveToFile(path);
    m_editor.setCaption(path);
}

} // namespace co2
