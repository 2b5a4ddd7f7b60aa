#include "settings/pasportnumberform.h"

#include "passport/settingsfile.h"
#include "toolkit/checkedint.h"
#include "toolkit/error.h"
#include "toolkit/errorreport.h"
#include "toolkit/formscaler.h"
#include "ui_pasportnumberform.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>
#include <utility>

TPasportNumberForm* PasportNumberForm = nullptr;

namespace {

// The field's four digit positions hold 0 to 9999.
constexpr std::int16_t largestShown = 9999;

bool isDecimalDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Blanks, then decimal digits up to the end: anything else is no number.
std::int16_t toNumber(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    const QStringView digits = QStringView(text).sliced(start);
    bool converted = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), isDecimalDigit);
    const int value = converted ? digits.toInt(&converted) : 0;
    if (!converted)
        throw co2::notValidIntegerError(text);
    return co2::toInt16(value);
}

} // namespace

TPasportNumberForm::TPasportNumberForm(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::PasportNumberForm>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    m_ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    // Placed and sized in the screen's own pixels whatever its resolution, so Qt's scaling of
    // its device pixels is undone; only the fonts get their designed pixel heights.
    const qreal devicePixels = 1.0 / screen()->devicePixelRatio();
    co2::scaleForm(this, devicePixels);
    setFixedSize(size());
    move(co2::scaled(365, devicePixels), co2::scaled(167, devicePixels));
    connect(m_ui->NumberMaskEdit, &co2::MaskEdit::maskedTextChanged, this,
            co2::guarded(this, &TPasportNumberForm::NumberMaskEditChange));
    // The OK button closes the window whatever its handler does: a refused write is reported
    // while the window is still up, and the window closes after it.
    connect(m_ui->BitBtn1, &QPushButton::clicked, this,
            co2::guarded(this, &TPasportNumberForm::BitBtn1Click));
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    PasportNumberForm = this;
}

TPasportNumberForm::~TPasportNumberForm()
{
    if (PasportNumberForm == this)
        PasportNumberForm = nullptr;
}

// A message box over the window (an error report) hands the activation back when it closes.
// That is no coming back from another window: rereading then would drop the number being typed,
// and a stored number out of range would be reported again after every report.
bool TPasportNumberForm::event(QEvent* event)
{
    if (event->type() == QEvent::Show)
        m_behindBox = false;
    else if (event->type() == QEvent::WindowDeactivate)
        m_behindBox = qobject_cast<QMessageBox*>(QApplication::activeWindow()) != nullptr;
    else if (event->type() == QEvent::WindowActivate && !std::exchange(m_behindBox, false))
        co2::runGuarded([this] { FormActivate(); });
    return QDialog::event(event);
}

void TPasportNumberForm::FormActivate()
{
    Num = co2::passportCounter();
    showNumber();
}

void TPasportNumberForm::NumberMaskEditChange()
{
    Num = toNumber(m_ui->NumberMaskEdit->maskedText());
    m_ui->Label1->setText(QString::number(Num));
}

void TPasportNumberForm::BitBtn1Click()
{
    co2::storePassportCounter(Num);
}

// Four digits with leading zeros. A number the four positions cannot hold (a negative one, or
// one of five digits that new passports have counted up to) is not cut to fit: the field is
// left empty, the label shows the number whole, and OK stores it back unchanged unless a new
// number is typed.
void TPasportNumberForm::showNumber()
{
    if (Num >= 0 && Num <= largestShown) {
        m_ui->NumberMaskEdit->setMaskedText(QStringLiteral("%1").arg(Num, 4, 10, QLatin1Char('0')));
        return;
    }
    const QSignalBlocker quiet(m_ui->NumberMaskEdit);
    m_ui->NumberMaskEdit->setMaskedText(QString());
    m_ui->Label1->setText(QString::number(Num));
}
