#pragma once

#include "print/printjob.h"

class QPrinter;
class QWidget;

namespace co2 {

// Qt's print dialog, and the printer set-up (the choice of printer, then Qt's page set-up), on
// the editor's printer. The print dialog keeps its print-to-file choice: on a desktop without a
// printer it is the only way to get the page.
class QtPrintDialog final : public PrintDialog
{
public:
    QtPrintDialog(QPrinter& printer, QWidget* parent) : m_printer(printer), m_parent(parent) {}

    // The printer's own copy count stays 1: every copy is a job of its own.
    std::optional<int> chooseCopies(const QString& documentName) override;
    bool setUpPrinter(bool applyChanges) override;

private:
    QPrinter& m_printer;
    QWidget* m_parent;
    int m_copies = 1;
};

} // namespace co2
