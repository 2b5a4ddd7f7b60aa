#include "toolkit/qtdialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace co2 {

namespace {

struct Button
{
    const char* text;
    QMessageBox::ButtonRole role;
};

// A modal box centred on the screen (it has no parent) with English buttons whatever Qt's
// translation: the first button answers Enter, the last one Esc and closing the box. Returns
// whether the first button was chosen.
bool runBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
            std::initializer_list<Button> buttons)
{
    QMessageBox box(icon, caption, text, QMessageBox::NoButton);
    QList<QPushButton*> added;
    for (const Button& button : buttons)
        added.append(box.addButton(QString::fromLatin1(button.text), button.role));
    box.setDefaultButton(added.front());
    box.setEscapeButton(added.back());
    box.exec();
    return box.clickedButton() == added.front();
}

QString initialPath(const Dialogs::FileRequest& request)
{
    if (request.folder.isEmpty() || request.fileName.isEmpty())
        return request.folder + request.fileName;
    const bool separated =
        request.folder.endsWith(QLatin1Char('/')) || request.folder.endsWith(QLatin1Char('\\'));
    return request.folder + (separated ? QString() : QStringLiteral("/")) + request.fileName;
}

std::optional<QString> chosen(const QString& path)
{
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

// A dialog object, still native where the desktop has one. The commands check themselves
// whether a file exists and ask before overwriting, so the dialog takes any name and asks
// nothing: otherwise a save would ask twice and a typed missing name could never be reported.
std::optional<QString> runFileDialog(const Dialogs::FileRequest& request,
                                     QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(nullptr, request.title, initialPath(request), request.filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return chosen(dialog.selectedFiles().front());
}

} // namespace

class QtDialogs final : public Dialogs
{
public:
    void information(const QString& text) override
    {
        runBox(QMessageBox::Information, QStringLiteral("Information"), text,
               {{"&OK", QMessageBox::AcceptRole}});
    }
    void error(const QString& text) override
    {
        runBox(QMessageBox::Critical, QStringLiteral("Error"), text,
               {{"&OK", QMessageBox::AcceptRole}});
    }
    bool question(const QString& text) override
    {
        const QString caption = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        return runBox(QMessageBox::NoIcon, caption, text,
                      {{"&Yes", QMessageBox::YesRole}, {"&No", QMessageBox::NoRole}});
    }
    bool confirmation(const QString& text) override
    {
        return runBox(QMessageBox::Question, QStringLiteral("Confirm"), text,
                      {{"&OK", QMessageBox::AcceptRole}, {"&Cancel", QMessageBox::RejectRole}});
    }
    void errorReport(const QString& text) override
    {
        runBox(QMessageBox::Critical, applicationTitle(), text, {{"OK", QMessageBox::AcceptRole}});
    }
    std::optional<QString> openFileName(const FileRequest& request) override
    {
        return runFileDialog(request, QFileDialog::AcceptOpen);
    }
    std::optional<QString> saveFileName(const FileRequest& request) override
    {
        return runFileDialog(request, QFileDialog::AcceptSave);
    }
};

Dialogs& qtDialogs()
{
    static QtDialogs boxes;
    return boxes;
}

} // namespace co2
