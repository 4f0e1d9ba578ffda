/*
 * Offers a custom entry and a fixed table of named colours, each carrying its value as item data,
 * which selected() reads back. A colour from the dialog takes the same way as one set by code,
 * through setSelected(), so it lands on a named entry where one matches. m_lastIndex remembers the
 * last settled entry, because the box already shows the custom entry when the dialog opens and a
 * cancel has to go back.
 */
#include "app/widgets/colorbox.h"

#include "app/widgets/colorconvert.h"
#include "platform/widgets/desktopservices.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

namespace {

struct NamedColor
{
    const char *name;
    quint32 value;
};

// The standard and extended colours of the form library's colour box, in its order.
constexpr NamedColor kColors[] = {
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
};

QIcon swatch(quint32 value)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(ColorConvert::toQColor(value));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // An outline one pixel wide reaches one pixel past its rectangle at the right and bottom;
    // shrunk to 15 by 11 it just fits the 16 by 12 pixmap.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

ColorBox::ColorBox(QWidget *parent) : QComboBox(parent)
{
    setIconSize(QSize(16, 12));
    addItem(swatch(0), QStringLiteral("Benutzerdefiniert..."), quint32(0));
    for (const NamedColor &color : kColors)
        addItem(swatch(color.value), QString::fromLatin1(color.name), color.value);
    // The first item added to an empty combo box becomes current by itself; this puts the box back
    // to no choice, for which selected() gives 0.
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index == kCustomIndex)
            chooseCustomColor();
        // Read anew rather than taken from `index`, as the dialog may have moved the choice to a
        // named entry.
        m_lastIndex = currentIndex();
    });
}

quint32 ColorBox::selected() const
{
    const int index = currentIndex();
    return index < 0 ? 0 : itemData(index).value<quint32>();
}

void ColorBox::setSelected(quint32 color)
{
    // Starts after the custom entry, whose value may equal a named one: it begins as 0, yet 0 must
    // select clBlack at index 1. 0x0000FF stops at index 10, clRed; 0x123456 matches nothing and
    // goes into the custom entry.
    for (int i = kCustomIndex + 1; i < count(); ++i) {
        if (itemData(i).value<quint32>() == color) {
            setCurrentIndex(i);
            m_lastIndex = i;
            return;
        }
    }
    setCustomColor(color);
    setCurrentIndex(kCustomIndex);
    m_lastIndex = kCustomIndex;
}

void ColorBox::setCustomColor(quint32 color)
{
    setItemData(kCustomIndex, color);
    setItemIcon(kCustomIndex, swatch(color));
}

void ColorBox::chooseCustomColor()
{
    // Window-modal to the box's window (QColorDialog::getColor runs application-modal). On the
    // heap and guarded: the window may close while the dialog is open.
    QPointer<QColorDialog> dialog =
        new QColorDialog(ColorConvert::toQColor(itemData(kCustomIndex).value<quint32>()), window());
    DesktopServices::execWindowModal(*dialog);
    if (!dialog)
        return;
    const QColor chosen = dialog->selectedColor();
    // The dialog's parent is the window, which would otherwise keep each used dialog until it
    // closes itself.
    delete dialog;
    if (!chosen.isValid()) {
        // Cancelled: the previous choice stands.
        if (m_lastIndex >= 0)
            setCurrentIndex(m_lastIndex);
        return;
    }
    setSelected(ColorConvert::fromQColor(chosen));
}
