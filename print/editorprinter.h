#pragma once

#include "print/printjob.h"

#include <memory>

class QPrinter;
class QWidget;

namespace co2 {

// The editor window's printer with its two dialogs. The system's printer is made on first use
// and lives as long as this object, so the chosen printer, its settings and the copies count
// carry over from one command to the next. A test puts its own target and dialog in place.
class EditorPrinter
{
public:
    explicit EditorPrinter(QWidget* dialogParent);
    ~EditorPrinter();
    EditorPrinter(const EditorPrinter&) = delete;
    EditorPrinter& operator=(const EditorPrinter&) = delete;

    PrintTarget& target();
    PrintDialog& dialog();
    // The system's printer itself, whose paper the print preview shows, also while a test's
    // target is in place.
    QPrinter& systemPrinter();
    // Not owned; they must outlive their use.
    void replace(PrintTarget& target, PrintDialog& dialog);

private:
    struct SystemPrinter;
    void useSystemPrinter();

    QWidget* m_dialogParent;
    std::unique_ptr<SystemPrinter> m_system;
    PrintTarget* m_target = nullptr;
    PrintDialog* m_dialog = nullptr;
};

} // namespace co2
