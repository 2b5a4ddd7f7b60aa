#pragma once

#include "editor/draftkeeper.h"
#include "editor/historyform.h"
#include "passport/filecommands.h"
#include "passport/passport.h"
#include "print/editorprinter.h"
#include "print/printbatch.h"
#include "toolkit/formscaler.h"

#include <QDialog>
#include <QMainWindow>
#include <memory>

namespace Ui {
class MainForm;
}

// The editor window. Its fields are the passport: there is no other record of it. Field links
// keep the number on the drawing, the second transducer field and the second date field equal
// to their sources, whether the user types or a command sets a text. The caption names the
// open passport file, or is the initial caption while none is named.
class TMainForm : public QMainWindow, private co2::PassportEditor
{
    Q_OBJECT

public:
    // The window at the designed size times scale (co2::screenFactor() on a real screen).
    explicit TMainForm(qreal scale = co2::screenFactor(), QWidget* parent = nullptr);
    ~TMainForm() override;

    // The controls by their names (include "ui_mainform.h" to reach them).
    Ui::MainForm& ui() { return *m_ui; }
    const Ui::MainForm& ui() const { return *m_ui; }

    // The three windows the menu shows modally, from start-up; a missing one is not shown.
    struct Windows
    {
        QDialog* serchFile = nullptr;
        QDialog* pasportNumber = nullptr;
        QDialog* filePath = nullptr;
    };
    void setWindows(const Windows& windows) { m_windows = windows; }

    // The passport the fields hold: every stored text present.
    co2::Passport passport() const override;
    // Puts the passport's present texts into the fields: a missing text keeps its field, a
    // field is only set when its text differs, the links bring the mirrors along.
    void setPassport(const co2::Passport& passport);
    // Writes the passport shown into a profile file in one atomic replace, keeping the bytes it
    // replaces as a version and the event in the passport's journal; throws "Unable to write to
    // <path>" and leaves the file as it was when the system refuses.
    void SaveToFile(const QString& FileName) const override;
    // Reads a passport into the fields as setPassport() does. A missing or foreign file changes
    // nothing.
    void LoadFromFile(const QString& FileName) override;
    // The text of a control of the page by its name, as it is stored and printed.
    QString controlText(const QString& name) const;
    // Opens the passport file named on the command line as the Open command does.
    void OpenFromCommandLine(const QString& path);

    // Keeps a draft of unsaved fields in folder from now on. A draft left there by an editor
    // that ended abnormally is offered first: "Восстановить несохранённые данные паспорта?"; Yes
    // puts it into the fields and its caption back. Either answer removes it.
    void keepDrafts(const QString& folder);
    const DraftKeeper* drafts() const { return m_drafts.get(); }

    // The printer of the print commands with its dialogs; tests put their own in.
    co2::EditorPrinter& printer() { return m_printer; }
    // The print command over passport files, as the search window prints its selection: each
    // read from its file, the fields left alone. Files that hold no passport are named and
    // skipped.
    void printPassportFiles(const QStringList& paths);
    // Asks for a PDF file and writes one page per passport file into it, in the given order.
    void savePassportFilesAsPdf(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void usePanelColour();
    void fitClientArea();
    void connectLinks();
    void connectCommands();
    void connectKeys();

    void FormCreate();
    void FormKeyDown(int key);
    void FormKeyPress(QChar key);
    void ExitClick();
    void CO_2NumberEditChange();
    void PEP_List_EditChange();
    void PEP_EditChange();
    void HeaderDataEditChange();
    void FooterDataEditChange();
    void HeaderDataEditDblClick();
    void SerchFileClick();
    void SetPasportNumberClick();
    void N3Click();
    void HistoryClick();

    void connectFileCommands();
    QString caption() const override;
    void setCaption(const QString& caption) override;
    void setDateText(const QString& text) override;
    void setNumberText(const QString& text) override;
    void NewClick();
    void OpenClick();
    void WriteClick();
    void DeleteClick();
    void SamplesClick();

    void connectPrintCommands();
    co2::PrintRequest printRequest() const;
    co2::PassportBatch passportsOfFiles(const QStringList& paths) const;
    void PrintClick();
    void PreviewClick();
    void SetPrinterClick();

    std::unique_ptr<Ui::MainForm> m_ui;
    Windows m_windows;
    co2::FileCommands m_fileCommands{*this};
    co2::EditorPrinter m_printer{this};
    std::unique_ptr<THistoryForm> m_history;
    std::unique_ptr<DraftKeeper> m_drafts;
};

// The editor window, the application's main window, from its creation to its end.
extern TMainForm* MainForm;
