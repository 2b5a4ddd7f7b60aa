#include "toolkit/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace co2 {

namespace {

class QtDialogs final : public Dialogs
{
public:
    void information(const QString& text) override
    {
        QMessageBox::information(nullptr, QStringLiteral("Information"), text);
    }
    void error(const QString& text) override
    {
        QMessageBox::critical(nullptr, QStringLiteral("Error"), text);
    }
    bool question(const QString& text) override
    {
        return QMessageBox::question(nullptr, QApplication::applicationName(), text) ==
               QMessageBox::Yes;
    }
    bool confirmation(const QString& text) override
    {
        return QMessageBox::question(nullptr, QStringLiteral("Confirm"), text,
                                     QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    }
    void errorReport(const QString& text) override
    {
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), text);
    }
    std::optional<QString> openFileName(const FileRequest& request) override
    {
        const QString path = QFileDialog::getOpenFileName(nullptr, request.title,
                                                          request.folder, request.filter);
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }
    std::optional<QString> saveFileName(const FileRequest& request) override
    {
        const QString path = QFileDialog::getSaveFileName(nullptr, request.title,
                                                          request.folder, request.filter);
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }
};

QtDialogs qtDialogs;
Dialogs* current = nullptr;

} // namespace

Dialogs& dialogs()
{
    return current ? *current : qtDialogs;
}

void setDialogs(Dialogs* replacement)
{
    current = replacement;
}

} // namespace co2
