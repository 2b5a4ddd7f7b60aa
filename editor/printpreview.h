#pragma once

#include "print/printjob.h"

#include <QDialog>

class QPrinter;
class QPrintPreviewWidget;

namespace co2 {

// The print preview: the page of the request on the printer's paper, drawn by the print
// command's own painting, in Qt's preview widget with zoom buttons. Its "Печать..." button
// accepts the dialog: the caller then runs the print command, so that printing from the
// preview makes the same jobs as the print command itself.
class PrintPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    PrintPreviewDialog(QPrinter& printer, PrintRequest request, QWidget* parent = nullptr);

    QPrintPreviewWidget* preview() const { return m_preview; }

private:
    void paintPage(QPrinter* printer) const;

    PrintRequest m_request;
    QPrintPreviewWidget* m_preview;
};

} // namespace co2
