#pragma once

#include "config/colortext.h"

#include <QColor>

// Settings colours (blue-green-red values, system colours by index) as Qt colours and back.
namespace ColorConvert {

QColor toQColor(ColorText::Color color);
ColorText::Color fromQColor(const QColor &color);

} // namespace ColorConvert
