#include "editor/mainform.h"

#include "editor/keypreview.h"
#include "passport/datetext.h"
#include "toolkit/controls.h"
#include "toolkit/dialogs.h"
#include "toolkit/errorreport.h"
#include "ui_mainform.h"

#include <QScreen>
#include <QScrollBar>
#include <QStyle>

TMainForm* MainForm = nullptr;

namespace {

// A scroll-bar arrow moves the page by this many designed pixels.
constexpr int scrollStep = 8;

} // namespace

TMainForm::TMainForm(qreal scale, QWidget* parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::MainForm>())
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    usePanelColour();
    co2::scaleForm(this, scale);
    m_ui->CO_2Image->setPictureScale(scale);
    m_ui->ScrollBox->verticalScrollBar()->setSingleStep(qRound(scrollStep * scale));
    m_ui->ScrollBox->horizontalScrollBar()->setSingleStep(qRound(scrollStep * scale));
    fitClientArea();
    // The texts of the form are in place: only from here on do changes count.
    connectLinks();
    connectCommands();
    connectFileCommands();
    connectPrintCommands();
    connectKeys();
    FormCreate();
    MainForm = this;
}

TMainForm::~TMainForm()
{
    if (MainForm == this)
        MainForm = nullptr;
}

// The designed size is that of the client area; the menu bar comes on top of it. The window
// starts centred on the screen.
void TMainForm::fitClientArea()
{
    resize(width(), height() + menuBar()->sizeHint().height());
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                    screen()->availableGeometry()));
}

// Panels are drawn in the button-face colour; what they hold keeps its own colours.
void TMainForm::usePanelColour()
{
    for (QWidget* panel :
         std::initializer_list<QWidget*>{m_ui->Panel1, m_ui->TitlePanel, m_ui->TecnicalPanel,
                                         m_ui->ImagePanel, m_ui->SignPanel}) {
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::Button));
        panel->setPalette(palette);
    }
}

void TMainForm::connectLinks()
{
    const Ui::MainForm& ui = *m_ui;
    for (co2::Edit* field : {ui.CO_2NumberEdit, ui.OwnerFirmEdit, ui.Ref1Edit, ui.Ref2Edit,
                             ui.Ref3Edit, ui.NumberProtocolEdit, ui.TownEdit, ui.DateProductEdit,
                             ui.PoveritelFirmEdit, ui.PoveritelEdit, ui.SertificatNumberEdit,
                             ui.WidthEdit, ui.LenthEdit, ui.HeightEdit, ui.SteelEdit})
        connect(field, &QLineEdit::textChanged, this,
                co2::guarded(this, &TMainForm::CO_2NumberEditChange));
    connect(ui.PEP_List_Edit, &QLineEdit::textChanged, this,
            co2::guarded(this, &TMainForm::PEP_List_EditChange));
    connect(ui.PEP_Edit, &QLineEdit::textChanged, this,
            co2::guarded(this, &TMainForm::PEP_EditChange));
    connect(ui.HeaderDataEdit, &QLineEdit::textChanged, this,
            co2::guarded(this, &TMainForm::HeaderDataEditChange));
    connect(ui.FooterDataEdit, &QLineEdit::textChanged, this,
            co2::guarded(this, &TMainForm::FooterDataEditChange));
    ui.HeaderDataEdit->installEventFilter(this);
    ui.FooterDataEdit->installEventFilter(this);
}

void TMainForm::connectCommands()
{
    connect(m_ui->Exit, &QAction::triggered, this, co2::guarded(this, &TMainForm::ExitClick));
    connect(m_ui->SerchFile, &QAction::triggered, this,
            co2::guarded(this, &TMainForm::SerchFileClick));
    connect(m_ui->SetPasportNumber, &QAction::triggered, this,
            co2::guarded(this, &TMainForm::SetPasportNumberClick));
    connect(m_ui->N3, &QAction::triggered, this, co2::guarded(this, &TMainForm::N3Click));
}

void TMainForm::connectKeys()
{
    auto* preview = new co2::KeyPreview(this);
    connect(preview, &co2::KeyPreview::keyDown, this,
            [this](int key) { co2::runGuarded([&] { FormKeyDown(key); }); });
    connect(preview, &co2::KeyPreview::keyPress, this,
            [this](QChar key) { co2::runGuarded([&] { FormKeyPress(key); }); });
}

// The double-clicks of the two date fields; the fields still handle them as usual.
bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == m_ui->HeaderDataEdit || watched == m_ui->FooterDataEdit))
        co2::runGuarded([this] { HeaderDataEditDblClick(); });
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::FormCreate()
{
    CO_2NumberEditChange();
}

void TMainForm::FormKeyDown(int key)
{
    QScrollBar* bar = m_ui->ScrollBox->verticalScrollBar();
    if (key == Qt::Key_PageUp)
        bar->setValue(0);
    else if (key == Qt::Key_PageDown)
        bar->setValue(m_ui->ScrollBoxContents->height()); // kept within the range by the bar
}

void TMainForm::FormKeyPress(QChar key)
{
    constexpr char16_t escape = 27;
    if (key == QChar(escape) && co2::dialogs().confirmation(QStringLiteral("Закрыть программу ?")))
        close();
}

void TMainForm::ExitClick()
{
    close();
}

void TMainForm::CO_2NumberEditChange()
{
    m_ui->CO_2NumberLabel->setText(m_ui->CO_2NumberEdit->text());
    co2::fitLabelToText(m_ui->CO_2NumberLabel);
}

void TMainForm::PEP_List_EditChange()
{
    co2::setEditText(m_ui->PEP_Edit, m_ui->PEP_List_Edit->text());
}

void TMainForm::PEP_EditChange()
{
    co2::setEditText(m_ui->PEP_List_Edit, m_ui->PEP_Edit->text());
}

void TMainForm::HeaderDataEditChange()
{
    co2::setEditText(m_ui->FooterDataEdit, m_ui->HeaderDataEdit->text());
}

void TMainForm::FooterDataEditChange()
{
    co2::setEditText(m_ui->HeaderDataEdit, m_ui->FooterDataEdit->text());
}

void TMainForm::HeaderDataEditDblClick()
{
    const QString date = co2::dateText(co2::today());
    if (co2::dialogs().confirmation(QStringLiteral("Вставить новую дату? ") + QLatin1Char('\r') +
                                    date))
        m_ui->HeaderDataEdit->setText(date);
}

void TMainForm::SerchFileClick()
{
    if (m_windows.serchFile)
        m_windows.serchFile->exec();
}

void TMainForm::SetPasportNumberClick()
{
    if (m_windows.pasportNumber)
        m_windows.pasportNumber->exec();
}

void TMainForm::N3Click()
{
    if (m_windows.filePath)
        m_windows.filePath->exec();
}

QString TMainForm::controlText(const QString& name) const
{
    return co2::controlText(findChild<QWidget*>(name));
}

co2::Passport TMainForm::passport() const
{
    co2::Passport passport;
    for (std::size_t i = 0; i < co2::passportKeys.size(); ++i)
        passport.setText(i, controlText(co2::passportKeys[i].control));
    return passport;
}

void TMainForm::setPassport(const co2::Passport& passport)
{
    for (std::size_t i = 0; i < co2::passportKeys.size(); ++i) {
        const QString control = co2::passportKeys[i].control;
        const std::optional<QString>& text = passport.text(i);
        if (text && *text != controlText(control))
            co2::setControlText(findChild<QWidget*>(control), *text);
    }
}

void TMainForm::SaveToFile(const QString& FileName) const
{
    passport().storeFile(FileName);
}

void TMainForm::LoadFromFile(const QString& FileName)
{
    setPassport(co2::Passport::readFile(FileName));
}
