// Which controls of a panel are printed and how they are read: kinds, order, design geometry,
// font, colour and text. Not covered here: drawing the content (tst_panelpainter).
#include "print/panelsnapshot.h"
#include "toolkit/edit.h"
#include "toolkit/maskedit.h"
#include "toolkit/picture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using co2::PanelItem;

namespace {

// A control placed as the form places it: design geometry and character height as properties,
// and a screen geometry that differs from them, as on a screen of another resolution.
template <class Control> Control* place(QWidget* panel, const QRect& design, int fontHeight)
{
    // The panel becomes the parent, so it deletes the control, and the order of these calls is the
    // child order that the test expects.
    auto* control = new Control(panel);
    control->setProperty("designGeometry", design);
    control->setProperty("fontHeight", fontHeight);
    control->setGeometry(design.x() * 2, design.y() * 2, design.width() * 2, design.height() * 2);
    return control;
}

QString describe(const PanelItem& item)
{
    const QString kind =
        item.kind == PanelItem::Kind::Text ? QStringLiteral("text") : QStringLiteral("picture");
    // The caption goes in last, so a percent sign followed by a digit in it is not taken for a
    // placeholder.
    return QStringLiteral("%1 %2,%3 %4x%5 h%6%7 %8 [%9]")
        .arg(kind)
        .arg(item.rect.x())
        .arg(item.rect.y())
        .arg(item.rect.width())
        .arg(item.rect.height())
        .arg(item.fontHeight)
        .arg(item.bold ? QStringLiteral(" bold") : QString())
        .arg(item.color.name())
        .arg(item.kind == PanelItem::Kind::Text ? item.text : item.picture);
}

} // namespace

class TestPanelSnapshot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void takesTheDrawnKindsInChildOrder();
    void emptyPanelHasItsDesignSize();
};

void TestPanelSnapshot::takesTheDrawnKindsInChildOrder()
{
    QWidget panel;
    panel.setProperty("designGeometry", QRect(0, 474, 617, 225));
    // Twice the design size, like the controls, so a screen size read by mistake would show.
    panel.resize(1234, 450);
    auto* arrows = place<QLabel>(&panel, QRect(592, 8, 16, 16), 14);
    arrows->setText(QStringLiteral("<<"));
    auto* drawing = place<co2::Picture>(&panel, QRect(72, 8, 489, 209), 0);
    drawing->setPicture(QStringLiteral(":/images/co2block.svg"));
    auto* number = place<QLabel>(&panel, QRect(302, 129, 108, 15), 12);
    number->setText(QStringLiteral("№ 1187"));
    QPalette grey = number->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    number->setPalette(grey);
    // A button is not a printed kind; it must leave no entry between the number and the edit.
    place<QPushButton>(&panel, QRect(0, 0, 20, 20), 12)->setText(QStringLiteral("skipped"));
    auto* hidden = place<co2::Edit>(&panel, QRect(39, 110, 562, 16), 13);
    hidden->setText(QStringLiteral("Ворселан"));
    QFont bold = hidden->font();
    bold.setBold(true);
    hidden->setFont(bold);
    // Hidden explicitly, so the later show() of the panel does not bring it back. It is still
    // expected in the result: visibility does not decide what is printed.
    hidden->hide();
    auto* rz = place<co2::MaskEdit>(&panel, QRect(266, 74, 65, 16), 12);
    rz->setEditMask(QStringLiteral(" Rz 999;1;_"));
    // The leading and trailing blanks must come through unchanged, as the expected item shows.
    rz->setMaskedText(QStringLiteral(" Rz 5  "));
    // Makes the other controls visible. Without it none would be, and the hidden edit would not
    // differ from them.
    panel.show();

    QStringList items;
    for (const PanelItem& item : co2::panelContent(&panel).items)
        items << describe(item);

    // The order is that of creation, not of position: the arrows at x = 592 come first. The number
    // has to follow the drawing it lies on, because the painter draws later items over earlier
    // ones.
    QCOMPARE(items, QStringList({
                        QStringLiteral("text 592,8 16x16 h14 #000000 [<<]"),
                        QStringLiteral("picture 72,8 489x209 h0 #000000 [:/images/co2block.svg]"),
                        QStringLiteral("text 302,129 108x15 h12 #808080 [№ 1187]"),
                        QStringLiteral("text 39,110 562x16 h13 bold #000000 [Ворселан]"),
                        QStringLiteral("text 266,74 65x16 h12 #000000 [ Rz 5  ]"),
                    }));
}

void TestPanelSnapshot::emptyPanelHasItsDesignSize()
{
    QWidget panel;
    panel.setProperty("designGeometry", QRect(0, 700, 617, 63));
    // Differs from the design size in both directions, so 617 by 63 can only come from the
    // property.
    panel.resize(300, 30);

    const co2::PanelContent content = co2::panelContent(&panel);

    QCOMPARE(content.size, QSize(617, 63));
    QVERIFY(content.items.empty());
}

// Widgets need a full application object, which this macro creates.
QTEST_MAIN(TestPanelSnapshot)
#include "tst_panelsnapshot.moc"
