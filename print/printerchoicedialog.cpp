/*
 * Offers the system's printers and printing into a PDF file in one list, and carries the choice
 * over to a QPrinter. Each printer's item holds its name as data and the file item holds an empty
 * string; the constructor uses this to preselect the current device and applyTo() to tell the two
 * kinds apart.
 */
#include "print/printerchoicedialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace co2 {

namespace {

// The item of printing into a file carries no printer name.
const QString toFile = QStringLiteral("Печать в файл (PDF)");

} // namespace

PrinterChoiceDialog::PrinterChoiceDialog(const QPrinter& current, QWidget* parent)
    : QDialog(parent), m_printers(new QComboBox(this))
{
    setObjectName(QStringLiteral("PrinterChoiceDialog"));
    setWindowTitle(QStringLiteral("Уст. принтера"));
    m_printers->setObjectName(QStringLiteral("PrinterComboBox"));
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        m_printers->addItem(name, name);
    m_printers->addItem(toFile, QString());
    // A printer set to PDF is looked up by the empty string, which finds the file item. With two
    // printers listed that is index 2. A name no longer listed gives -1, which is raised to 0;
    // without any printers, index 0 is the file item itself.
    const bool native = current.outputFormat() == QPrinter::NativeFormat;
    // A printer that is gone is not offered; the first one stands in for it.
    const int chosen = m_printers->findData(native ? current.printerName() : QString());
    m_printers->setCurrentIndex(std::max(chosen, 0));

    auto* label = new QLabel(QStringLiteral("&Принтер:"), this);
    label->setBuddy(m_printers);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_printers);
    layout->addWidget(buttons);
}

// Changes nothing in the dialog, so the set-up can apply one choice first to a trial printer and
// then to the real one.
void PrinterChoiceDialog::applyTo(QPrinter& printer) const
{
    const QString name = m_printers->currentData().toString();
    if (name.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        return;
    }
    // The format comes first because the printer may still be set to PDF, and the name then
    // selects the device.
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(name);
}

} // namespace co2
