#include "editor/printpreview.h"

#include "print/printertarget.h"
#include "toolkit/errorreport.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <utility>

namespace co2 {

PrintPreviewDialog::PrintPreviewDialog(QPrinter& printer, PrintRequest request, QWidget* parent)
    : QDialog(parent), m_request(std::move(request)),
      m_preview(new QPrintPreviewWidget(&printer, this))
{
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(QStringLiteral("Предварительный просмотр"));
    m_preview->setObjectName(QStringLiteral("PreviewWidget"));
    auto* tools = new QToolBar(this);
    QAction* print = tools->addAction(QStringLiteral("Печать..."), this, &QDialog::accept);
    print->setObjectName(QStringLiteral("PreviewPrint"));
    tools->addSeparator();
    tools->addAction(QStringLiteral("Крупнее"), m_preview, [this] { m_preview->zoomIn(); });
    tools->addAction(QStringLiteral("Мельче"), m_preview, [this] { m_preview->zoomOut(); });
    tools->addAction(QStringLiteral("Страница целиком"), m_preview,
                     &QPrintPreviewWidget::fitInView);
    tools->addSeparator();
    tools->addAction(QStringLiteral("Закрыть"), this, &QDialog::reject)
        ->setObjectName(QStringLiteral("PreviewClose"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tools);
    layout->addWidget(m_preview);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* on) { runGuarded([&] { paintPage(on); }); });
    resize(700, 900);
}

void PrintPreviewDialog::paintPage(QPrinter* printer) const
{
    QPrinterTarget target(*printer);
    printCopy(target, m_request, 1);
}

} // namespace co2
