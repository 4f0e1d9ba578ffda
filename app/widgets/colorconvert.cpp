/*
 * Converts between settings colours and Qt colours. A system colour is looked up in the
 * application's palette at each call, so its result follows the palette in force. The way back
 * passes on only red, green and blue: transparency and the system index a colour came from are
 * lost.
 */
#include "app/widgets/colorconvert.h"

#include <QApplication>
#include <QPalette>

namespace {

QPalette::ColorRole systemColorRole(quint32 index)
{
    switch (index) {
    case 5: return QPalette::Base; // clWindow
    case 6: return QPalette::Shadow; // clWindowFrame
    case 7: return QPalette::WindowText; // clMenuText
    case 8: return QPalette::Text; // clWindowText
    case 13: return QPalette::Highlight; // clHighlight
    case 14: return QPalette::HighlightedText; // clHighlightText
    case 15: return QPalette::Button; // clBtnFace
    case 16: return QPalette::Dark; // clBtnShadow
    case 17: return QPalette::PlaceholderText; // clGrayText
    case 18: return QPalette::ButtonText; // clBtnText
    case 20: return QPalette::Light; // clBtnHighlight
    case 21: return QPalette::Shadow; // cl3DDkShadow
    case 22: return QPalette::Midlight; // cl3DLight
    case 23: return QPalette::ToolTipText; // clInfoText
    case 24: return QPalette::ToolTipBase; // clInfoBk
    case 26: return QPalette::Link; // clHotLight
    // Indexes without a case of their own, 0 among them, take the window background.
    default: return QPalette::Window;
    }
}

} // namespace

namespace ColorConvert {

QColor toQColor(ColorText::Color color)
{
    // Tested first, because the low byte of a system colour is an index and not a red part: 0x0F
    // there means index 15, the Button role.
    if (ColorText::isSystemColor(color))
        return QApplication::palette().color(systemColorRole(color & 0xFF));
    return QColor(ColorText::red(color), ColorText::green(color), ColorText::blue(color));
}

ColorText::Color fromQColor(const QColor &color)
{
    return ColorText::fromRgb(color.red(), color.green(), color.blue());
}

} // namespace ColorConvert
