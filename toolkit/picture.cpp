/*
 * Keeps an SVG in a renderer and paints it on white; both setters end in update(), so drawing
 * waits for the next paint event.
 */
#include "toolkit/picture.h"

#include <QPainter>

namespace co2 {

Picture::Picture(QWidget* parent) : QWidget(parent) {}

void Picture::setPicture(const QString& path)
{
    m_picture = path;
    m_renderer.load(path);
    update();
}

void Picture::setPictureScale(qreal scale)
{
    m_scale = scale;
    update();
}

QSize Picture::pictureSize() const
{
    return m_renderer.isValid() ? m_renderer.defaultSize() : QSize();
}

void Picture::renderPicture(QPainter& painter, const QRectF& target)
{
    if (m_renderer.isValid())
        m_renderer.render(&painter, target);
}

void Picture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // A 200 by 100 drawing at scale 1.5 fills 300 by 150.
    renderPicture(painter, QRectF(QPointF(0, 0), QSizeF(pictureSize()) * m_scale));
}

} // namespace co2
