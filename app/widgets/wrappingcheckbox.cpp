/*
 * Leaves the indicator to the style and draws the caption itself, wrapped beside it. Measuring and
 * painting take the same text offset, so the height asked for matches the lines drawn.
 */
#include "app/widgets/wrappingcheckbox.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

WrappingCheckBox::WrappingCheckBox(QWidget *parent) : QCheckBox(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrappingCheckBox::textOffset() const
{
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this)
        + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
}

QRect WrappingCheckBox::textRect(int width) const
{
    // At least 1 pixel, so a box narrower than its indicator still gives a valid rectangle; the
    // height of 10000 leaves room for wrapping.
    const int available = qMax(1, width - textOffset());
    return fontMetrics().boundingRect(QRect(0, 0, available, 10000), Qt::TextWordWrap, text());
}

int WrappingCheckBox::heightForWidth(int width) const
{
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    return qMax(indicator, textRect(width).height()) + 2;
}

QSize WrappingCheckBox::sizeHint() const
{
    const QSize oneLine = QCheckBox::sizeHint();
    // A one-line hint 700 pixels wide becomes 400 with the height of the wrapped text; one of 250
    // stays 250.
    return QSize(qMin(oneLine.width(), 400), heightForWidth(qMin(oneLine.width(), 400)));
}

QSize WrappingCheckBox::minimumSizeHint() const
{
    // The longest word must fit.
    int longest = 0;
    for (const QString &word : text().split(QLatin1Char(' ')))
        longest = qMax(longest, fontMetrics().horizontalAdvance(word));
    const int width = textOffset() + longest;
    return QSize(width, heightForWidth(width));
}

void WrappingCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Without its text and with the narrowed rectangle the style draws the indicator alone;
    // otherwise the caption would appear a second time, unwrapped.
    option.text.clear();
    option.rect.setWidth(style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this));
    painter.drawControl(QStyle::CE_CheckBox, option);
    const QRect textArea(textOffset(), 1, width() - textOffset(), height() - 1);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textArea, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = fontMetrics().boundingRect(textArea, Qt::TextWordWrap, text());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WrappingCheckBox::hitButton(const QPoint &pos) const
{
    // The whole widget takes clicks, so the lower lines of a wrapped caption toggle the box too.
    return rect().contains(pos);
}
