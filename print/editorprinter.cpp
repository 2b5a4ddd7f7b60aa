/*
 * Hands out a print target and its dialog, building the system's pair on the first request that
 * finds none in place. replace and useSystemPrinter set both pointers together, so one is never
 * null while the other is set.
 */
#include "print/editorprinter.h"

#include "print/printertarget.h"
#include "print/qtprintdialog.h"

#include <QPrinter>

namespace co2 {

struct EditorPrinter::SystemPrinter
{
    explicit SystemPrinter(QWidget* dialogParent) : dialog(printer, dialogParent) {}

    // Declared first because target and dialog are constructed from it, and members are
    // initialised in order of declaration.
    QPrinter printer{QPrinter::HighResolution};
    QPrinterTarget target{printer};
    QtPrintDialog dialog;
};

EditorPrinter::EditorPrinter(QWidget* dialogParent) : m_dialogParent(dialogParent) {}

EditorPrinter::~EditorPrinter() = default;

PrintTarget& EditorPrinter::target()
{
    if (!m_target)
        useSystemPrinter();
    return *m_target;
}

PrintDialog& EditorPrinter::dialog()
{
    if (!m_dialog)
        useSystemPrinter();
    return *m_dialog;
}

QPrinter& EditorPrinter::systemPrinter()
{
    if (!m_system)
        m_system = std::make_unique<SystemPrinter>(m_dialogParent);
    return m_system->printer;
}

void EditorPrinter::replace(PrintTarget& target, PrintDialog& dialog)
{
    m_target = &target;
    m_dialog = &dialog;
}

void EditorPrinter::useSystemPrinter()
{
    // Fills m_system before the addresses of its members are taken.
    systemPrinter();
    m_target = &m_system->target;
    m_dialog = &m_system->dialog;
}

} // namespace co2
