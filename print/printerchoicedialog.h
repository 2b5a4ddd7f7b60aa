#pragma once

#include <QDialog>

class QComboBox;
class QPrinter;

namespace co2 {

// The first step of the printer set-up: the printers the system offers, and printing into a PDF
// file, with the current one chosen. Qt's page set-up on Linux offers no choice of printer, so
// it follows this step for the printer chosen here.
class PrinterChoiceDialog : public QDialog
{
    Q_OBJECT

public:
    PrinterChoiceDialog(const QPrinter& current, QWidget* parent);

    // Points the printer at the device chosen; its page stays as it was.
    void applyTo(QPrinter& printer) const;

private:
    QComboBox* m_printers;
};

} // namespace co2
