#include "print/qtprintdialog.h"

#include "print/printerchoicedialog.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace co2 {

namespace {

// The search window, shown modally over the editor, prints through the editor's printer: its
// dialogs then open over that window rather than behind it.
QWidget* over(QWidget* parent)
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : parent;
}

bool confirmed(QDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

// Qt's print dialog shows its page range group whenever it can hand page ranges to CUPS, even
// with the page-range option off; the passport is one page, so the group is hidden here.
class OnePagePrintDialog : public QPrintDialog
{
public:
    using QPrintDialog::QPrintDialog;

    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (auto* range = findChild<QWidget*>(QStringLiteral("gbPrintRange")))
            range->hide();
    }
};

} // namespace

std::optional<int> QtPrintDialog::chooseCopies(const QString& documentName)
{
    m_printer.setDocName(documentName);
    m_printer.setCopyCount(m_copies);
    OnePagePrintDialog dialog(&m_printer, over(m_parent));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    const bool accepted = confirmed(dialog);
    if (accepted)
        m_copies = m_printer.copyCount();
    m_printer.setCopyCount(1);
    return accepted ? std::optional<int>(m_copies) : std::nullopt;
}

// The printer is chosen first, then its paper and orientation; when the set-up is to change
// nothing, both steps work on a copy.
bool QtPrintDialog::setUpPrinter(bool applyChanges)
{
    PrinterChoiceDialog choice(m_printer, over(m_parent));
    if (!confirmed(choice))
        return false;
    QPrinter chosen(QPrinter::HighResolution);
    choice.applyTo(chosen);
    chosen.setPageLayout(m_printer.pageLayout());
    QPageSetupDialog dialog(&chosen, over(m_parent));
    if (!confirmed(dialog))
        return false;
    if (applyChanges) {
        choice.applyTo(m_printer);
        m_printer.setPageLayout(chosen.pageLayout());
    }
    return true;
}

} // namespace co2
