// The editor window's file commands: menu items and tool buttons to the commands, and what
// the commands need of the window.
#include "editor/mainform.h"
#include "toolkit/errorreport.h"
#include "ui_mainform.h"

#include <QDir>
#include <QFileInfo>

// Each command serves its menu item and its tool button; the template has no button.
void TMainForm::connectFileCommands()
{
    const Ui::MainForm& ui = *m_ui;
    connect(ui.New, &QAction::triggered, this, co2::guarded(this, &TMainForm::NewClick));
    connect(ui.NewSpeedButton, &QToolButton::clicked, this,
            co2::guarded(this, &TMainForm::NewClick));
    connect(ui.Open, &QAction::triggered, this, co2::guarded(this, &TMainForm::OpenClick));
    connect(ui.OpenSpeedButton, &QToolButton::clicked, this,
            co2::guarded(this, &TMainForm::OpenClick));
    connect(ui.Write, &QAction::triggered, this, co2::guarded(this, &TMainForm::WriteClick));
    connect(ui.SaveSpeedButton, &QToolButton::clicked, this,
            co2::guarded(this, &TMainForm::WriteClick));
    connect(ui.Delete, &QAction::triggered, this, co2::guarded(this, &TMainForm::DeleteClick));
    connect(ui.DeleteSpeedButton, &QToolButton::clicked, this,
            co2::guarded(this, &TMainForm::DeleteClick));
    connect(ui.Samples, &QAction::triggered, this, co2::guarded(this, &TMainForm::SamplesClick));
}

QString TMainForm::caption() const
{
    return windowTitle();
}

void TMainForm::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void TMainForm::setDateText(const QString& text)
{
    m_ui->HeaderDataEdit->setText(text);
}

void TMainForm::setNumberText(const QString& text)
{
    m_ui->NumberProtocolEdit->setText(text);
}

void TMainForm::NewClick()
{
    m_fileCommands.newPassport();
}

void TMainForm::OpenClick()
{
    m_fileCommands.open();
}

void TMainForm::OpenFromCommandLine(const QString& path)
{
    m_fileCommands.openFile(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

void TMainForm::WriteClick()
{
    m_fileCommands.save();
}

void TMainForm::DeleteClick()
{
    m_fileCommands.deleteFile();
}

void TMainForm::SamplesClick()
{
    m_fileCommands.saveTemplate();
}
