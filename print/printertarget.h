#pragma once

#include "print/printjob.h"
#include "toolkit/error.h"

#include <QPainter>

class QPrinter;

namespace co2 {

// Print jobs on a QPrinter: its document name is the job's name in the spooler, and the page
// is its printable area, painted from that area's top-left corner. A job for a printer's queue
// is refused at its begin when the queue takes no jobs, and at its end when the spooler refused
// it.
class QPrinterTarget final : public PrintTarget
{
public:
    explicit QPrinterTarget(QPrinter& printer) : m_printer(printer) {}

    bool isPrinting() const override { return m_painter.isActive(); }
    PrintPage begin(const QString& jobTitle) override;
    void end() override;
    // A job that the engine cannot withdraw and that goes to a file leaves no half-drawn file.
    void abort() override;

private:
    bool isSpooled() const;
    Error printerError() const;

    QPrinter& m_printer;
    QPainter m_painter;
};

} // namespace co2
