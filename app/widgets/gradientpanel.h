#pragma once

#include <QColor>
#include <QWidget>

// A panel painted with a colour gradient from its left to its right edge; the editing panels'
// controls sit on it.
class GradientPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor)

public:
    explicit GradientPanel(QWidget *parent = nullptr);

    QColor startColor() const { return m_start; }
    QColor endColor() const { return m_end; }
    void setStartColor(const QColor &color);
    void setEndColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_start = Qt::yellow;
    QColor m_end = QColor(0xFF, 0x80, 0x00);
};
