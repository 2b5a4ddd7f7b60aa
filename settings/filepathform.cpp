#include "settings/filepathform.h"

#include "passport/settingsfile.h"
#include "toolkit/errorreport.h"
#include "toolkit/windowframe.h"
#include "ui_filepathform.h"

#include <QStyle>
#include <utility>

TFilePathForm* FilePathForm = nullptr;

TFilePathForm::TFilePathForm(qreal scale, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::FilePathForm>()), m_scale(scale)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    m_ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    co2::scaleForm(this, scale);
    // The form gives the outer size; the frame is taken off when the window is first shown.
    m_outerSize = size();
    // The OK button closes the window whatever its handler does: a refused write is reported
    // while the window is still up, and the window closes after it.
    connect(m_ui->BitBtn1, &QPushButton::clicked, this,
            co2::guarded(this, &TFilePathForm::BitBtn1Click));
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
    FilePathForm = this;
}

TFilePathForm::~TFilePathForm()
{
    if (FilePathForm == this)
        FilePathForm = nullptr;
}

// Centred on the screen at every showing, frame included.
void TFilePathForm::showEvent(QShowEvent* event)
{
    if (std::exchange(m_firstShowing, false))
        co2::setOuterSize(this, m_outerSize, m_scale);
    co2::centreOnScreen(this, m_scale);
    QDialog::showEvent(event);
}

// The stored folder is not shown: the field starts with the default folder of the passports and
// then keeps whatever it held when the window was last closed.
void TFilePathForm::FormCreate()
{
    m_ui->FilePathEdit->setText(co2::defaultPassportFolder());
}

void TFilePathForm::BitBtn1Click()
{
    co2::storePassportFolder(m_ui->FilePathEdit->text());
}
