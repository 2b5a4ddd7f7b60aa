#include "settings/filepathform.h"

#include "passport/settingsfile.h"
#include "toolkit/errorreport.h"
#include "ui_filepathform.h"

#include <QStyle>

TFilePathForm* FilePathForm = nullptr;

TFilePathForm::TFilePathForm(qreal scale, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::FilePathForm>())
{
    // The form description holds the client area: the designed 435 x 300 outside, less a sizeable
    // frame of 4 and a caption bar of 24 designed pixels, as the editor window is designed.
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    m_ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    co2::scaleForm(this, scale);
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
