/*
 * Fills the panel with a linear gradient along its top edge, so the colour varies with x only.
 * Each setter stores its colour and schedules a repaint, which reads both.
 */
#include "app/widgets/gradientpanel.h"

#include <QLinearGradient>
#include <QPainter>

GradientPanel::GradientPanel(QWidget *parent) : QWidget(parent)
{
}

void GradientPanel::setStartColor(const QColor &color)
{
    m_start = color;
    update();
}

void GradientPanel::setEndColor(const QColor &color)
{
    m_end = color;
    update();
}

void GradientPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0, m_start);
    gradient.setColorAt(1, m_end);
    painter.fillRect(rect(), gradient);
}
