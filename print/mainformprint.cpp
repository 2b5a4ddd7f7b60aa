// The editor window's print commands and the drawing of its panels for print.
#include "editor/mainform.h"
#include "print/panelpainter.h"
#include "print/panelsnapshot.h"
#include "print/printjob.h"
#include "toolkit/errorreport.h"
#include "ui_mainform.h"

#include <QPainter>
#include <algorithm>
#include <array>

namespace {

// The order is that of the page from the top; PrintClick passes an index into this array as the
// panel number.
std::array<const QWidget*, co2::kPrintedPanels> printedPanels(const Ui::MainForm& ui)
{
    return {ui.TitlePanel, ui.TecnicalPanel, ui.ImagePanel, ui.SignPanel};
}

QRect designGeometry(const QWidget* widget)
{
    // Read by name at run time: a widget without this property gives an empty rectangle at (0, 0),
    // which adds nothing to the content height.
    return widget->property("designGeometry").toRect();
}

// The form's content height: the lowest panel edge, whatever the scroll position.
int scrollRange(const Ui::MainForm& ui)
{
    // The sum of y and height is the edge just below the panel: y = 300 and height 120 give 420,
    // where QRect::bottom() would say 419.
    int bottom = 0;
    for (const QWidget* panel : printedPanels(ui))
        bottom = std::max(bottom, designGeometry(panel).y() + designGeometry(panel).height());
    return bottom;
}

// The bitmap gets the panel's scaled size, white with the frame, before the controls go on.
void printPanel(const TMainForm& form, QImage& BitMap, const QWidget* Panel, long double S)
{
    // Has to come first, because DrawPanel paints on the image at the size it finds. Whatever
    // BitMap held before is replaced.
    BitMap = co2::renderPanel(co2::PanelContent{designGeometry(Panel).size(), {}}, S);
    form.DrawPanel(BitMap, Panel, S);
}

} // namespace

void TMainForm::connectPrintCommands()
{
    connect(m_ui->Print, &QAction::triggered, this, co2::guarded(this, &TMainForm::PrintClick));
    connect(m_ui->PrintSpeedButton, &QToolButton::clicked, this,
            co2::guarded(this, &TMainForm::PrintClick));
    connect(m_ui->SetPrinter, &QAction::triggered, this,
            co2::guarded(this, &TMainForm::SetPrinterClick));
}

void TMainForm::PrintProtocol(QImage& BitMap, long double S) const
{
    printPanel(*this, BitMap, m_ui->TitlePanel, S);
}

void TMainForm::PrintTecnicalData(QImage& BitMap, long double S) const
{
    printPanel(*this, BitMap, m_ui->TecnicalPanel, S);
}

void TMainForm::PrintPicture(QImage& BitMap, long double S) const
{
    printPanel(*this, BitMap, m_ui->ImagePanel, S);
}

void TMainForm::PrintFooter(QImage& BitMap, long double S) const
{
    printPanel(*this, BitMap, m_ui->SignPanel, S);
}

void TMainForm::DrawPanel(QImage& Map, const QWidget* Panel, long double S) const
{
    // Neither resizes nor clears Map, so S must be the scale the image was sized for.
    QPainter painter(&Map);
    co2::paintPanel(painter, co2::panelContent(Panel), S);
}

void TMainForm::PrintClick()
{
    const auto panels = printedPanels(*m_ui);
    // The lambda holds its own copy of the widget pointers and reads a panel only when asked for
    // it, so the texts are those in the window at that moment. Width and content height are taken
    // now, in design pixels.
    const co2::PrintRequest request{
        windowTitle(), designGeometry(m_ui->TitlePanel).width(), scrollRange(*m_ui),
        [panels](std::size_t i) { return co2::panelContent(panels[i]); }};
    co2::printPassport(m_printer.target(), m_printer.dialog(), request);
}

void TMainForm::SetPrinterClick()
{
    // Uses the same m_printer as PrintClick, so what is chosen here applies to the next print.
    co2::setUpPrinter(m_printer.target(), m_printer.dialog());
}
