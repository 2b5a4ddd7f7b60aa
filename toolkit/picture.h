#pragma once

#include <QSvgRenderer>
#include <QWidget>

namespace co2 {

// A picture control: shows an SVG drawing (a resource path) at the drawing's own size times a
// scale, from the control's top-left corner and clipped to it; where the drawing does not
// reach, the control is white.
class Picture : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)

public:
    explicit Picture(QWidget* parent = nullptr);

    QString picture() const { return m_picture; }
    void setPicture(const QString& path);

    // The screen's factor over the designed size; the drawing is shown at its own size times it.
    qreal pictureScale() const { return m_scale; }
    void setPictureScale(qreal scale);

    // The drawing's own size; empty while no drawing is loaded.
    QSize pictureSize() const;
    // Draws the whole drawing into target, stretched to fit it.
    void renderPicture(QPainter& painter, const QRectF& target);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_picture;
    QSvgRenderer m_renderer;
    qreal m_scale = 1.0;
};

} // namespace co2
